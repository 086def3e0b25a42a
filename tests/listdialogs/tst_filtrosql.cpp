// The filter's statement text: condition lines for every operator and kind
// of field, the values that must be refused, and where the old filter section
// and the sort tail are cut.
#include "data/FormatSettings.h"
#include "dialogs/FiltroSql.h"

#include <QtTest>

using namespace filtro;

Q_DECLARE_METATYPE(filtro::ClasseCampo)

class TstFiltroSql : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The date rows in both tables depend on this day/month/year short date format, which the
    // expected TO_DATE masks also follow.
    void initTestCase() { fmt::setShortDateFormat(QStringLiteral("dd/MM/yyyy")); }
    void linha_data();
    void linha();
    void recusa_data();
    void recusa();
    void operadoresEmOrdem();
    void secoes_data();
    void secoes();
};

// Each row is one criterion (connector, field, operator, two values), its field kind, whether it
// is the filter's first line, and the exact line linhaCriterio must return: the connector keyword
// (AND for E, OR for OU, nothing on the first line) then two spaces, the quoted field and the
// condition.
void TstFiltroSql::linha_data()
{
    QTest::addColumn<QString>("conector");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<ClasseCampo>("classe");
    QTest::addColumn<bool>("primeiro");
    QTest::addColumn<QString>("esperado");
    const auto T = ClasseCampo::Texto, N = ClasseCampo::Numero, D = ClasseCampo::Data;
    // clang-format off
    QTest::newRow("first row: connector ignored") << "OU" << "nome " << "IGUAL" << " Porca " << "" << T << true << R"(  "nome" = 'Porca')";
    QTest::newRow("E") << "E" << "nome" << "DIFERENTE" << "x" << "" << T << false << R"(AND  "nome" <> 'x')";
    QTest::newRow("OU") << "OU" << "codigo" << "MAIOR" << "3" << "" << N << false << R"(OR  "codigo" > 3)";
    // A single quote inside a text value is doubled, so the value stays one literal however many
    // quotes it holds; the next row shows this also neutralises quoted SQL typed as a value.
    QTest::newRow("quote doubled") << "" << "nome" << "IGUAL" << "D'Ávila" << "" << T << true << R"(  "nome" = 'D''Ávila')";
    QTest::newRow("injection stays a literal") << "" << "nome" << "IGUAL" << "x' OR '1'='1" << "" << T << true << R"(  "nome" = 'x'' OR ''1''=''1')";
    // A backslash turns the value into an E'' literal with the backslash doubled, while the
    // semicolon and the dashes stay inside the literal as they were typed.
    QTest::newRow("backslash, semicolon, dashes") << "" << "nome" << "IGUAL" << "c:\\t; --x" << "" << T << true << R"(  "nome" = E'c:\\t; --x')";
    // A slash followed by an asterisk is expected with the asterisk escaped inside an E'' literal,
    // so the comment opener, and with it the marker text of the next row, never appears literally
    // in the statement.
    QTest::newRow("comment opener split") << "" << "nome" << "IGUAL" << "a/*b*/" << "" << T << true << R"(  "nome" = E'a/\x2ab*/')";
    QTest::newRow("marker text split") << "" << "nome" << "IGUAL" << "/* Clausula WHERE */" << "" << T << true << R"(  "nome" = E'/\x2a Clausula WHERE */')";
    // The three LIKE operators place % before, after or around the value and add ESCAPE '' so that
    // no character acts as a LIKE escape.
    QTest::newRow("CONTENDO") << "" << "nome" << "CONTENDO" << "ara" << "" << T << true << R"(  "nome" LIKE '%ara%' ESCAPE '')";
    QTest::newRow("INICIADO") << "" << "nome" << "INICIADO" << "Par" << "" << T << true << R"(  "nome" LIKE 'Par%' ESCAPE '')";
    QTest::newRow("FINALIZADO") << "" << "nome" << "FINALIZADO" << "uso" << "" << T << true << R"(  "nome" LIKE '%uso' ESCAPE '')";
    // Wildcards typed are wildcards; a backslash stands for itself whatever
    // the server's string settings.
    QTest::newRow("wildcards typed are wildcards") << "" << "nome" << "CONTENDO" << "50%_\\" << "" << T << true << R"(  "nome" LIKE E'%50%_\\%' ESCAPE '')";
    // Numbers are trimmed and written bare. For text, ENTRE accepts an empty second value and
    // compares against ''.
    QTest::newRow("ENTRE numbers") << "" << "valor" << "ENTRE" << " -1.5 " << "20" << N << true << R"(  "valor" BETWEEN -1.5 AND 20)";
    QTest::newRow("ENTRE texts, empty second") << "" << "nome" << "ENTRE" << "A" << "" << T << true << R"(  "nome" BETWEEN 'A' AND '')";
    QTest::newRow("ENTRE dates") << "" << "data" << "ENTRE" << "01/01/2024" << "31/01/2024" << D << true
        << R"(  "data" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY') AND TO_DATE('31/01/2024', 'DD-MM-YYYY'))";
    QTest::newRow("date") << "" << "data" << "MAIOR IGUAL" << "15/01/2024" << "" << D << true << R"(  "data" >= TO_DATE('15/01/2024', 'DD-MM-YYYY'))";
    // DENTRO splits on commas, trims each item and joins the items with ", ". Quoted text items
    // keep their own quoting, and an item holding a comment opener is rewritten like a single
    // value.
    QTest::newRow("DENTRO numbers") << "" << "codigo" << "DENTRO" << " 1 ,2,  -3.5 " << "" << N << true << R"(  "codigo" IN (1, 2, -3.5))";
    QTest::newRow("DENTRO strings") << "" << "nome" << "DENTRO" << "'a' , 'D''Ávila','/*'" << "" << T << true << R"(  "nome" IN ('a', 'D''Ávila', E'/\x2a'))";
    QTest::newRow("DENTRO empty string") << "" << "nome" << "DENTRO" << "''" << "" << T << true << R"(  "nome" IN (''))";
    // NULO ignores both values, and its line ends in a space.
    QTest::newRow("NULO") << "" << "nome" << "NULO" << "x" << "y" << T << true << R"(  "nome" IS NULL )";
    QTest::newRow("MENOR IGUAL") << "E" << "valor" << "MENOR IGUAL" << "0" << "" << N << false << R"(AND  "valor" <= 0)";
    QTest::newRow("MENOR") << "E" << "valor" << "MENOR" << "-0.25" << "" << N << false << R"(AND  "valor" < -0.25)";
    // A double quote inside a field name is doubled within the identifier quotes.
    QTest::newRow("quote in a field name") << "" << "a\"b" << "NULO" << "" << "" << T << true << R"(  "a""b" IS NULL )";
    // clang-format on
}

void TstFiltroSql::linha()
{
    QFETCH(QString, conector);
    QFETCH(QString, campo);
    QFETCH(QString, op);
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    QFETCH(ClasseCampo, classe);
    QFETCH(bool, primeiro);
    QFETCH(QString, esperado);
    // The Criterio braces take connector, field, operator, first and second value in that order,
    // the same order recusa builds.
    QCOMPARE(linhaCriterio({conector, campo, op, v1, v2}, classe, primeiro), esperado);
}

// Each row must make linhaCriterio throw. The last column picks DataInvalida for the date rows and
// CriterioInvalido for all others.
void TstFiltroSql::recusa_data()
{
    QTest::addColumn<QString>("conector");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<ClasseCampo>("classe");
    QTest::addColumn<bool>("data"); // the date message rather than the criterion error
    const auto T = ClasseCampo::Texto, N = ClasseCampo::Numero, D = ClasseCampo::Data;
    // clang-format off
    QTest::newRow("decimal comma") << "E" << "IGUAL" << "1,5" << "" << N << false;
    QTest::newRow("letters") << "E" << "IGUAL" << "abc" << "" << N << false;
    QTest::newRow("number and SQL") << "E" << "IGUAL" << "1 OR 1=1" << "" << N << false;
    QTest::newRow("exponent") << "E" << "IGUAL" << "1e5" << "" << N << false;
    QTest::newRow("double minus") << "E" << "IGUAL" << "--1" << "" << N << false;
    QTest::newRow("empty number") << "E" << "IGUAL" << "" << "" << N << false;
    // For numbers, ENTRE needs both values, unlike the text case in row 54, and a LIKE operator is
    // not allowed at all.
    QTest::newRow("ENTRE without second number") << "E" << "ENTRE" << "1" << "" << N << false;
    QTest::newRow("CONTENDO on a number") << "E" << "CONTENDO" << "5" << "" << N << false;
    // A DENTRO list must be bare comma-separated items of one kind: no parentheses, semicolons,
    // trailing comma, unquoted text or unbalanced quote.
    QTest::newRow("DENTRO trailing comma") << "E" << "DENTRO" << "1," << "" << N << false;
    QTest::newRow("DENTRO in parentheses") << "E" << "DENTRO" << "(1,2)" << "" << N << false;
    QTest::newRow("DENTRO semicolon") << "E" << "DENTRO" << "1;2" << "" << N << false;
    QTest::newRow("DENTRO mixed") << "E" << "DENTRO" << "'a', 1" << "" << T << false;
    QTest::newRow("DENTRO open quote") << "E" << "DENTRO" << "'a''" << "" << T << false;
    QTest::newRow("DENTRO unquoted text") << "E" << "DENTRO" << "a, b" << "" << T << false;
    QTest::newRow("DENTRO quote escape") << "E" << "DENTRO" << "'a'); DROP TABLE x; --" << "" << T << false;
    QTest::newRow("DENTRO empty") << "E" << "DENTRO" << " " << "" << N << false;
    // The operator and the connector must be known names, so free text in either is refused.
    QTest::newRow("unknown operator") << "E" << "PARECIDO" << "x" << "" << T << false;
    QTest::newRow("no operator") << "E" << "" << "x" << "" << T << false;
    QTest::newRow("unknown connector") << "OR 1=1" << "IGUAL" << "x" << "" << T << false;
    // For date fields even a LIKE operator or a missing second ENTRE date throws DataInvalida
    // rather than CriterioInvalido.
    QTest::newRow("impossible date") << "E" << "IGUAL" << "31/02/2024" << "" << D << true;
    QTest::newRow("not a date") << "E" << "IGUAL" << "amanhã" << "" << D << true;
    QTest::newRow("CONTENDO on a date") << "E" << "CONTENDO" << "15/01/2024" << "" << D << true;
    QTest::newRow("ENTRE second date empty") << "E" << "ENTRE" << "15/01/2024" << "" << D << true;
    // clang-format on
}

void TstFiltroSql::recusa()
{
    QFETCH(QString, conector);
    QFETCH(QString, op);
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    QFETCH(ClasseCampo, classe);
    QFETCH(bool, data);
    // The first-line flag is false in every call, so the connector is checked; row 39 shows it is
    // ignored on a first line.
    const Criterio c{conector, QStringLiteral("campo"), op, v1, v2};
    if (data)
        QVERIFY_THROWS_EXCEPTION(DataInvalida, linhaCriterio(c, classe, false));
    else
        QVERIFY_THROWS_EXCEPTION(CriterioInvalido, linhaCriterio(c, classe, false));
}

void TstFiltroSql::operadoresEmOrdem()
{
    // The operator list must have exactly 12 names already in QStringList::sort order, so an added
    // or renamed operator must keep both the count and the order.
    const QStringList nomes = nomesOperadores();
    QCOMPARE(nomes.size(), 12);
    QStringList ordenados = nomes;
    ordenados.sort();
    QCOMPARE(nomes, ordenados);
}

// separaSecoes splits a statement into corpo, the lines before the WHERE marker with any earlier
// filter dropped, and cauda, the lines from the ORDER BY marker on, marker included.
void TstFiltroSql::secoes_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QStringList>("corpo");
    QTest::addColumn<QStringList>("cauda");
    const QString W = kMarcadorWhere, O = kMarcadorOrderBy;
    QTest::newRow("no markers") << QStringList{"select a", "from t"} << QStringList{"select a", "from t"}
                                << QStringList{};
    QTest::newRow("both, no filter yet") << QStringList{"select a", W, O, "order by a"} << QStringList{"select a"}
                                         << QStringList{O, "order by a"};
    // Everything between the two markers, the earlier WHERE clause, is discarded.
    QTest::newRow("old filter removed") << QStringList{"select a", W, "WHERE ", "  \"a\" = 1", O, "order by a"}
                                        << QStringList{"select a"} << QStringList{O, "order by a"};
    // With two WHERE markers the cut falls at the later one. With no ORDER BY marker, the lines
    // after the cut are dropped and the tail is empty.
    QTest::newRow("last WHERE marker counts") << QStringList{"select a", "  " + W, "x", W, "WHERE ", "  y"}
                                              << QStringList{"select a", "  " + W, "x"} << QStringList{};
    // A marker on the statement's first line is not treated as a marker, so the whole text stays
    // in the body.
    QTest::newRow("marker on the first line is absent")
        << QStringList{W + " select a", "from t"} << QStringList{W + " select a", "from t"} << QStringList{};
    // With only an ORDER BY marker the body ends just before it.
    QTest::newRow("order by only") << QStringList{"select a", O, "order by 1"} << QStringList{"select a"}
                                   << QStringList{O, "order by 1"};
}

void TstFiltroSql::secoes()
{
    QFETCH(QStringList, sql);
    QFETCH(QStringList, corpo);
    QFETCH(QStringList, cauda);
    const Secoes s = separaSecoes(sql);
    QCOMPARE(s.corpo, corpo);
    QCOMPARE(s.cauda, cauda);
}

QTEST_GUILESS_MAIN(TstFiltroSql)
#include "tst_filtrosql.moc"
