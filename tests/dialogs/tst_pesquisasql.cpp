// Statement text of the lookups: predicates, WHERE lines, section markers and
// the re-sort of the first-generation lookup.
#include "dialogs/PesquisaSql.h"

#include <QtTest>

using namespace pesquisa;

// Pure text checks of the pesquisa statement builders with no database or widgets, which is why
// the main macro at the end creates no application object.
class TstPesquisaSql : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void predicado_data();
    void predicado();
    void linhaWhere_data();
    void linhaWhere();
    void secoes();
    void ordenaPorColuna_data();
    void ordenaPorColuna();
    void ordenaAlterna();
};

// Each row gives the operator text, the typed value and the exact predicate expected, trailing
// space included; Contendo, Iniciado and Finalizado put % around, after or before the value, while
// the symbol operators keep the value as a quoted literal.
void TstPesquisaSql::predicado_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("contendo") << "Contendo"
                              << "abc"
                              << "LIKE '%abc%' ESCAPE '' ";
    QTest::newRow("iniciado") << "Iniciado"
                              << "abc"
                              << "LIKE 'abc%' ESCAPE '' ";
    QTest::newRow("finalizado") << "Finalizado"
                                << "abc"
                                << "LIKE '%abc' ESCAPE '' ";
    QTest::newRow("igual") << "="
                           << "12"
                           << "= '12' ";
    QTest::newRow("menor") << "<"
                           << "12"
                           << "< '12' ";
    QTest::newRow("menor igual") << "<="
                                 << "12"
                                 << "<= '12' ";
    QTest::newRow("maior") << ">"
                           << "b"
                           << "> 'b' ";
    QTest::newRow("maior igual") << ">="
                                 << "b"
                                 << ">= 'b' ";
    QTest::newRow("diferente") << "<>"
                               << "b"
                               << "<> 'b' ";
    // The value is trimmed at both ends and its inner spaces stay, so '  ab c  ' becomes 'ab c'.
    QTest::newRow("apara brancos") << "Iniciado"
                                   << "  ab c  "
                                   << "LIKE 'ab c%' ESCAPE '' ";
    QTest::newRow("vazio contendo") << "Contendo"
                                    << ""
                                    << "LIKE '%%' ESCAPE '' ";
    // Blank input trims to nothing, so Iniciado leaves only the trailing %, which matches every
    // row, just as the Contendo row above does with %%.
    QTest::newRow("vazio iniciado") << "Iniciado"
                                    << "   "
                                    << "LIKE '%' ESCAPE '' ";
    // An apostrophe is doubled, so D'Ávila stays one literal; the next row shows the same for a
    // value shaped like further statements, which ends up wholly inside the pattern.
    QTest::newRow("aspas dobradas") << "="
                                    << "D'Ávila"
                                    << "= 'D''Ávila' ";
    QTest::newRow("aspas no like") << "Contendo"
                                   << "'; DROP TABLE x; --"
                                   << "LIKE '%''; DROP TABLE x; --%' ESCAPE '' ";
    // What a person types goes into the pattern as it is: % and _ are
    // wildcards there too.
    QTest::newRow("percentual curinga") << "Contendo"
                                        << "CANETA%AZUL"
                                        << "LIKE '%CANETA%AZUL%' ESCAPE '' ";
    QTest::newRow("sublinhado curinga") << "Iniciado"
                                        << "A_B"
                                        << "LIKE 'A_B%' ESCAPE '' ";
    // With ESCAPE '' no character escapes, so an exclamation mark is a plain character at the end
    // of the pattern.
    QTest::newRow("exclamação comum") << "Finalizado"
                                      << "x!"
                                      << "LIKE '%x!' ESCAPE '' ";
    // A backslash switches the literal to the E'' form, with the backslash doubled and the quote
    // still doubled: the value a\'b comes out as E'a\\''b'.
    QTest::newRow("barra invertida") << "="
                                     << "a\\'b"
                                     << "= E'a\\\\''b' ";
    QTest::newRow("barra no like") << "Contendo"
                                   << "C:\\"
                                   << "LIKE E'%C:\\\\%' ESCAPE '' ";
    // Inside the E'' literal the character after the slash is written as an escape sequence, so
    // the expected text holds no slash-star pair, while the closing star-slash and the double dash
    // stay as typed.
    QTest::newRow("comentario") << "="
                                << "a/*b*/--c"
                                << "= E'a/\\x2ab*/--c' ";
    // A NUL character in the value is dropped, leaving ab.
    QTest::newRow("nul removido") << "=" << QString("a") + QChar(0) + "b"
                                  << "= 'ab' ";
}

// The whole string is compared, so any change of spacing or keyword case in the builder fails
// every row.
void TstPesquisaSql::predicado()
{
    QFETCH(QString, operador);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(Predicado(operador, valor), esperado);
}

// Rows pair a column type with a case mode; the expected WHERE line shows which expression wraps
// the quoted column and how the word is changed to match it.
void TstPesquisaSql::linhaWhere_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QString>("esperado");
    const int texto = int(db::FieldType::String), numero = int(db::FieldType::Float),
              data = int(db::FieldType::DateTime);
    const int mai = int(ModoCaixa::Maiusculas), min = int(ModoCaixa::Minusculas), ide = int(ModoCaixa::Identico);
    // Uppercase mode wraps the column in Upper and also uppercases the word, accented letters
    // included: pão becomes PÃO.
    QTest::newRow("texto maiusculas") << "Nome" << texto << mai << "Iniciado"
                                      << "pão"
                                      << "WHERE Upper(\"Nome\") LIKE 'PÃO%' ESCAPE '' ";
    QTest::newRow("texto minusculas") << "Nome" << texto << min << "Contendo"
                                      << "AÇÃO"
                                      << "WHERE Lower(\"Nome\") LIKE '%ação%' ESCAPE '' ";
    // Identical mode leaves both the column and the word untouched.
    QTest::newRow("texto identico") << "Nome" << texto << ide << "="
                                    << "Caneta"
                                    << "WHERE \"Nome\" = 'Caneta' ";
    // A numeric column is cast to text before Upper or Lower, so the > in the next row compares
    // text with text.
    QTest::newRow("numero maiusculas") << "Código" << numero << mai << "Iniciado"
                                       << "10"
                                       << "WHERE Upper(CAST(\"Código\" AS text)) LIKE '10%' ESCAPE '' ";
    QTest::newRow("numero minusculas") << "Código" << numero << min << ">"
                                       << "10"
                                       << "WHERE Lower(CAST(\"Código\" AS text)) > '10' ";
    // In identical mode LIKE still needs the text cast, while = in the next row compares the
    // column itself with the quoted value.
    QTest::newRow("numero like identico") << "Código" << numero << ide << "Finalizado"
                                          << "5"
                                          << "WHERE CAST(\"Código\" AS text) LIKE '%5' ESCAPE '' ";
    QTest::newRow("numero igual identico") << "Código" << numero << ide << "="
                                           << "1005"
                                           << "WHERE \"Código\" = '1005' ";
    // A date column becomes text through TO_CHAR with day/month/year and 24-hour time, so a typed
    // 31/01 matches from the start of that text.
    QTest::newRow("data maiusculas")
        << "Data Abertura" << data << mai << "Iniciado"
        << "31/01"
        << "WHERE Upper(TO_CHAR(\"Data Abertura\", 'DD/MM/YYYY HH24:MI:SS')) LIKE '31/01%' ESCAPE '' ";
    // A double quote inside the column name is doubled within the quoted identifier.
    QTest::newRow("aspas no nome") << "a\"b" << texto << ide << "="
                                   << "x"
                                   << "WHERE \"a\"\"b\" = 'x' ";
}

// The int columns are cast back to the enums before the call, because the data table stores them
// as plain ints.
void TstPesquisaSql::linhaWhere()
{
    QFETCH(QString, campo);
    QFETCH(int, tipo);
    QFETCH(int, modo);
    QFETCH(QString, operador);
    QFETCH(QString, palavra);
    QFETCH(QString, esperado);
    QCOMPARE(pesquisa::linhaWhere(campo, db::FieldType(tipo), ModoCaixa(modo), operador, palavra), esperado);
}

// Wrapping, repeated searches and sorts: one WHERE line, the sort kept.
void TstPesquisaSql::secoes()
{
    // The sort column comes in with spaces around it and comes back trimmed and quoted; the
    // statement is kept whole between the wrapper lines, line break included.
    QStringList l = envolve("SELECT a AS \"A\"\nFROM t", " Nome ");
    QCOMPARE(l,
             QStringList({"SELECT * FROM (", "SELECT a AS \"A\"\nFROM t", ") T", "/* Clausula WHERE */",
                          "/* Clausula ORDER BY */", "ORDER BY \"Nome\""}));
    // Without a sort column the list has five entries, one fewer than above, because no ORDER BY
    // line follows its marker.
    QCOMPARE(envolve("SELECT 1").size(), 5);

    // The second call replaces the WHERE line under the marker instead of adding another one.
    aplicaWhere(l, "WHERE x = '1' ");
    aplicaWhere(l, "WHERE x = '2' ");
    QCOMPARE(l.mid(3),
             QStringList({"/* Clausula WHERE */", "WHERE x = '2' ", "/* Clausula ORDER BY */", "ORDER BY \"Nome\""}));
    // A new sort replaces the previous ORDER BY line and doubles the quote inside the column name.
    aplicaOrderBy(l, "Có\"d");
    QCOMPARE(
        l.mid(3),
        QStringList({"/* Clausula WHERE */", "WHERE x = '2' ", "/* Clausula ORDER BY */", "ORDER BY \"Có\"\"d\""}));
    aplicaWhere(l, "WHERE x = '3' ");
    QCOMPARE(
        l.mid(3),
        QStringList({"/* Clausula WHERE */", "WHERE x = '3' ", "/* Clausula ORDER BY */", "ORDER BY \"Có\"\"d\""}));
    QCOMPARE(l.count("/* Clausula WHERE */"), 1);
}

// Rows feed the re-sort on column a; the flag says whether the new order is descending.
void TstPesquisaSql::ordenaPorColuna_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("desc");
    const QString crlf = "\r\n";
    QTest::newRow("sem where nem order") << "SELECT a FROM t" + crlf
                                         << "SELECT a FROM t" + crlf + " order by \"a\" ASC /* ORDER ASC */" << false;
    // An existing WHERE line is kept with its keyword in lower case, placed on the same line as
    // the new order by, and its own line end is dropped.
    QTest::newRow("com where") << "SELECT a FROM t" + crlf + "WHERE a LIKE :WordSearch"
            + crlf << "SELECT a FROM t" + crlf + " where a LIKE :WordSearch order by \"a\" ASC /* ORDER ASC */"
                               << false;
    // A previous ORDER BY on another column is removed and replaced.
    QTest::newRow("com order") << "SELECT a FROM t" + crlf + "ORDER BY b" + crlf
                               << "SELECT a FROM t" + crlf + " order by \"a\" ASC /* ORDER ASC */" << false;
    QTest::newRow("where e order") << "SELECT a FROM t WHERE a > 1 ORDER BY b" + crlf
                                   << "SELECT a FROM t  where a > 1 order by \"a\" ASC /* ORDER ASC */" << false;
    // The ASC marker for the same column is what makes this call flip to DESC and report
    // descending.
    QTest::newRow("ja ascendente") << "SELECT a FROM t order by \"a\" ASC /* ORDER ASC */" + crlf
                                   << "SELECT a FROM t  order by \"a\" DESC /* ORDER DESC */" << true;
    // An ORDER BY on the same column without a marker is removed and no clause takes its place,
    // leaving a trailing space and no order.
    QTest::newRow("order igual ao campo") << "SELECT a FROM t ORDER BY \"a\"" + crlf << "SELECT a FROM t " << false;
}

void TstPesquisaSql::ordenaPorColuna()
{
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    QFETCH(bool, desc);
    const Reordenacao r = ordenaPorColunaSql(sql, "a");
    QCOMPARE(r.sql, esperado);
    QCOMPARE(r.descendente, desc);
}

// Three clicks on one title: ascending, descending, ascending; the filter
// stays each time.
void TstPesquisaSql::ordenaAlterna()
{
    // The :WordSearch parameter in the statement must survive each rewrite.
    QString sql = "SELECT nome FROM t\r\nWHERE nome LIKE :WordSearch\r\n";
    QList<bool> direcoes;
    for (int i = 0; i < 3; ++i) {
        const Reordenacao r = ordenaPorColunaSql(sql, "nome");
        direcoes << r.descendente;
        QVERIFY(r.sql.contains(" where nome LIKE :WordSearch order by \"nome\""));
        // A CRLF is appended before the next click, as the data rows above also end their input
        // with one.
        sql = r.sql + "\r\n";
    }
    QCOMPARE(direcoes, QList<bool>({false, true, false}));
}

QTEST_APPLESS_MAIN(TstPesquisaSql)
#include "tst_pesquisasql.moc"
