// Numbers as each session's language shows them and reads them back from
// what a person types: the display formats and the typed reading follow the
// same locale, a text the locale reads otherwise is refused, and the text
// the system itself writes stays the same in every language.

#include "platform/db/Errors.h"
#include "platform/db/Values.h"
#include "platform/report/DisplayFormat.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QtTest>

namespace {

QLocale deIdioma(int idioma) { return ui::LanguageDispatcher::localeOf(idioma); }

} // namespace

class TstValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void digitado_data();
    void digitado();
    void mostradoVoltaIgual_data();
    void mostradoVoltaIgual();
    void datasENomes_data();
    void datasENomes();
};

void TstValues::digitado_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("numero"); // false: refused
    QTest::addColumn<double>("valor");
    const auto linha = [](const char *nome, int idioma, const char *texto, bool numero, double valor) {
        QTest::newRow(nome) << idioma << QString::fromUtf8(texto) << numero << valor;
    };
    linha("pt vírgula", 1, "1,5", true, 1.5);
    linha("pt milhar", 1, "1.500", true, 1500);
    linha("pt milhar e decimais", 1, " -1.234.567,25 ", true, -1234567.25);
    linha("pt ponto decimal", 1, "1.5", false, 0);
    linha("pt grupo curto", 1, "12.34", false, 0);
    linha("pt grupo longo", 1, "1.5000", false, 0);
    linha("pt grupo depois da vírgula", 1, "1,500.5", false, 0);
    linha("pt grupo no começo", 1, ".500", false, 0);
    linha("pt duas vírgulas", 1, "1,5,0", false, 0);
    linha("pt vírgula sem decimais", 1, "1,", false, 0);
    linha("pt expoente", 1, "2,5e3", true, 2500);
    linha("pt letras", 1, "12a", false, 0);
    linha("pt só sinal", 1, "-", false, 0);
    linha("es vírgula", 2, "2,25", true, 2.25);
    linha("es milhar", 2, "1.500", true, 1500);
    linha("es ponto decimal", 2, "2.25", false, 0);
    linha("en ponto", 3, "1.5", true, 1.5);
    linha("en milhar", 3, "1,500", true, 1500);
    linha("en milhar e decimais", 3, "1,500.25", true, 1500.25);
    linha("en vírgula decimal", 3, "1,5", false, 0);
    linha("en vírgula e ponto trocados", 3, "1.500,25", false, 0);
    linha("en expoente", 3, "1e20", true, 1e20);
    linha("en ponto sem inteiro", 3, ".5", true, 0.5);
    linha("pt vírgula sem inteiro", 1, ",5", true, 0.5);
}

void TstValues::digitado()
{
    QFETCH(int, idioma);
    QFETCH(QString, texto);
    QFETCH(bool, numero);
    QFETCH(double, valor);
    QLocale::setDefault(deIdioma(idioma));
    const std::optional<double> lido = db::values::parseTypedNumber(texto);
    QCOMPARE(lido.has_value(), numero);
    if (numero)
        QCOMPARE(*lido, valor);
    // A field of numbers takes it or refuses it, never another number.
    if (numero)
        QCOMPARE(db::values::fromTyped(texto, db::FieldType::Float).toDouble(), valor);
    else
        QVERIFY_THROWS_EXCEPTION(db::Error, db::values::fromTyped(texto, db::FieldType::Float));
}

void TstValues::mostradoVoltaIgual_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("mostrado");
    const QString painel = QStringLiteral("###,##0.00");
    QTest::newRow("pt painel") << 1 << painel << 1234567.5 << "1.234.567,50";
    QTest::newRow("es painel") << 2 << painel << 1234567.5 << "1.234.567,50";
    QTest::newRow("en painel") << 3 << painel << 1234567.5 << "1,234,567.50";
    QTest::newRow("en duzentos") << 3 << painel << 200.0 << "200.00";
    QTest::newRow("pt geral") << 1 << QString() << 0.25 << "0,25";
    QTest::newRow("en geral") << 3 << QString() << 0.25 << "0.25";
    QTest::newRow("en negativo") << 3 << QStringLiteral("#,0.00;-#,0.00") << -1500.5 << "-1,500.50";
}

// What a screen shows, typed back by the person, is the same number.
void TstValues::mostradoVoltaIgual()
{
    QFETCH(int, idioma);
    QFETCH(QString, formato);
    QFETCH(double, valor);
    QFETCH(QString, mostrado);
    QLocale::setDefault(deIdioma(idioma));
    QCOMPARE(report::formatNumber(valor, formato), mostrado);
    QCOMPARE(db::values::parseTypedNumber(mostrado), std::optional<double>(valor));
    // The system's own text of the number does not depend on the language.
    QCOMPARE(db::values::toText(valor), QString::fromLatin1(db::values::numberText(valor)));
    QCOMPARE(db::values::parseNumber(db::values::toText(valor)), std::optional<double>(valor));
}

void TstValues::datasENomes_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("pt") << 1 << "dddd, dd 'de' mmmm 'de' yyyy" << QString::fromUtf8("sábado, 07 de março de 2026");
    QTest::newRow("es") << 2 << "dddd, dd 'de' mmmm 'de' yyyy" << QString::fromUtf8("sábado, 07 de marzo de 2026");
    QTest::newRow("en") << 3 << "dddd, dd mmmm yyyy"
                        << "Saturday, 07 March 2026";
    QTest::newRow("en data curta") << 3 << "dd/mm/yyyy"
                                   << "07/03/2026";
}

// Day and month names are the language's; the day comes before the month
// in the three, as the date entries read it.
void TstValues::datasENomes()
{
    QFETCH(int, idioma);
    QFETCH(QString, formato);
    QFETCH(QString, mostrado);
    QLocale::setDefault(deIdioma(idioma));
    QCOMPARE(report::formatDateTime(QDateTime(QDate(2026, 3, 7), QTime(9, 5)), formato), mostrado);
    QCOMPARE(report::formatValue(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
}

QTEST_GUILESS_MAIN(TstValues)
#include "tst_Values.moc"
