// Session-settings rows with odd values, as DBSync adopts them: an empty
// value, a value as long as the column takes (4,000 characters), '=' inside the value and inside the
// name, a name that is only the prefix. Each row becomes one parameter line
// built as is, the part before the first '=' being the parameter's name; the
// language falls back to Portuguese for anything that is not a number.
#include "TestDb.h"
#include "data/U_Datamodule_Library.h"
#include "module/ModuleApplication.h"
#include "platform/db/Database.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using module::ModuleApplication;

class TstSessao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void valoresEstranhos_data();
    void valoresEstranhos();

private:
    std::unique_ptr<TestDb> t;
    ModuleApplication *app = nullptr;
};

void TstSessao::initTestCase()
{
    t = std::make_unique<TestDb>(QStringLiteral("ANA"));
    app = ModuleApplication::load();
    QVERIFY(app);
}

void TstSessao::cleanupTestCase()
{
    app->libExit();
    ModuleApplication::unload();
    t.reset();
}

void TstSessao::valoresEstranhos_data()
{
    QTest::addColumn<QString>("nome"); // without the prefix
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("linha"); // the parameter line
    QTest::addColumn<QString>("chave"); // what paramValue is asked
    QTest::addColumn<QString>("lido");  // what it answers
    QTest::addColumn<int>("idioma");
    // The column holds at most 4,000 characters.
    const QString longo = QStringLiteral("x=").repeated(2000);
    QTest::newRow("empty language") << "LANGUAGE"
                                    << ""
                                    << "LANGUAGE="
                                    << "LANGUAGE"
                                    << "" << 1;
    QTest::newRow("language with '='") << "LANGUAGE"
                                       << "2=3"
                                       << "LANGUAGE=2=3"
                                       << "LANGUAGE"
                                       << "2=3" << 1;
    QTest::newRow("language 4,000 characters")
        << "LANGUAGE" << longo << "LANGUAGE=" + longo << "LANGUAGE" << longo << 1;
    QTest::newRow("long value kept whole")
        << "SERVER NAME" << longo << "SERVER NAME=" + longo << "SERVER NAME" << longo << 3;
    QTest::newRow("'=' in the value") << "SQLPASSTHRU MODE"
                                      << "A=B=C"
                                      << "SQLPASSTHRU MODE=A=B=C"
                                      << "SQLPASSTHRU MODE"
                                      << "A=B=C" << 3;
    QTest::newRow("'=' in the name") << "NOME=X"
                                     << "Y"
                                     << "NOME=X=Y"
                                     << "NOME"
                                     << "X=Y" << 3;
    QTest::newRow("only the prefix") << ""
                                     << "solto"
                                     << "=solto"
                                     << ""
                                     << "solto" << 3;
    QTest::newRow("quotes and SQL") << "USER NAME"
                                    << "'; drop table velta.velta_session; --"
                                    << "USER NAME='; drop table velta.velta_session; --"
                                    << "user name"
                                    << "'; drop table velta.velta_session; --" << 3;
}

void TstSessao::valoresEstranhos()
{
    QFETCH(QString, nome);
    QFETCH(QString, valor);
    QFETCH(QString, linha);
    QFETCH(QString, chave);
    QFETCH(QString, lido);
    QFETCH(int, idioma);
    QSqlQuery q(t->db());
    QVERIFY(q.exec(QStringLiteral("delete from velta.velta_session")));
    QVERIFY(q.prepare(QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values (?, ?, ?)")));
    const QList<std::tuple<QString, QString, int>> linhas{{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1},
                                                          {QStringLiteral("*BDE*") + nome, valor, 2},
                                                          {QStringLiteral("*BDE*DEPOIS"), QStringLiteral("fim"), 3}};
    for (const auto &[n, v, p] : linhas) {
        q.bindValue(0, n);
        q.bindValue(1, v);
        q.bindValue(2, p);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // A second LANGUAGE row replaces nothing: the first line of a name wins.
    app->dbSync(&t->db());
    db::Database &d = *DataModule_Library->Database1;
    QCOMPARE(d.params(), (QStringList{QStringLiteral("LANGUAGE=3"), linha, QStringLiteral("DEPOIS=fim")}));
    if (nome != QLatin1String("LANGUAGE"))
        QCOMPARE(d.paramValue(chave), lido);
    QCOMPARE(d.paramValue(QStringLiteral("DEPOIS")), QStringLiteral("fim"));
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(),
             nome == QLatin1String("LANGUAGE") ? 3 : idioma);
    QCOMPARE(t->scalar(QStringLiteral("select count(*) from velta.velta_session_dados")).toInt(), 0);

    // The odd row alone: the language comes from it.
    if (nome == QLatin1String("LANGUAGE")) {
        q.bindValue(0, QStringLiteral("*BDE*LANGUAGE"));
        q.bindValue(1, valor);
        q.bindValue(2, 1);
        QVERIFY(q.exec());
        app->dbSync(&t->db());
        QCOMPARE(d.params(), QStringList{linha});
        QCOMPARE(d.paramValue(chave), lido);
        QCOMPARE(DataModule_Library->siLangDispatcher_Main->activeLanguage(), idioma);
    }
}

QTEST_MAIN(TstSessao)
#include "tst_sessao.moc"
