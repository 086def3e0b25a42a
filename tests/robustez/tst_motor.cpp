// Guards of the data engine against a database that does not answer: a
// statement blocked by another session's lock ends after the statement
// timeout with a clear message in the error dialog, a server that answers
// neither the statement nor its cancellation counts as a lost connection,
// and where the timeout comes from. Text holding a NUL character is refused
// instead of being cut short on its way to the server.
#include "TestDb.h"
#include "errors/U_Erro.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/Guard.h"
#include "tests/framework/QuandoModal.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

QString kTempo(int segundos)
{
    return QStringLiteral("O banco de dados não respondeu em %1 segundos e o comando foi cancelado. "
                          "Outro usuário pode estar bloqueando os mesmos registros; tente novamente.")
        .arg(segundos);
}

// Runs the statement in the module's event guard and says how it ended.
struct Fim {
    QString sqlState;
    QString mensagem;
    qint64 ms = 0;
};

Fim executa(const QString &sql)
{
    Fim fim;
    QElapsedTimer relogio;
    relogio.start();
    try {
        db::TempQuery q;
        q->addSql(sql);
        q->execSql();
    } catch (const db::DatabaseError &e) {
        fim.sqlState = e.sqlState();
        fim.mensagem = e.message();
    }
    fim.ms = relogio.elapsed();
    return fim;
}

} // namespace

class TstMotor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void bloqueioTerminaNoDialogoDeErro();
    void servidorMudoEhConexaoPerdida();
    void origemDoTempoLimite_data();
    void origemDoTempoLimite();
    void textoComNuloRecusado();

private:
    std::unique_ptr<TestDb> t;
    std::unique_ptr<db::Database> database;
};

void TstMotor::init()
{
    qunsetenv("ERP_STATEMENT_TIMEOUT");
    t = std::make_unique<TestDb>(QStringLiteral("ANA"));
    t->exec(QStringLiteral("CREATE TABLE public.canario (id int PRIMARY KEY, texto text);"
                           "INSERT INTO public.canario VALUES (1, 'um');"
                           "GRANT ALL ON public.canario TO PUBLIC"));
    database = std::make_unique<db::Database>();
    database->setHandle(&t->db());
}

void TstMotor::cleanup()
{
    ui::setExceptionHandler({});
    database.reset();
    t.reset();
    qunsetenv("ERP_STATEMENT_TIMEOUT");
}

// Another session holds the row; the update waits for it only as long as the
// timeout allows, then the error dialog tells the user what happened. The
// connection stays usable and nothing was written.
void TstMotor::bloqueioTerminaNoDialogoDeErro()
{
    database->setHandle(nullptr);
    database->setParams({QStringLiteral("STATEMENT TIMEOUT=1")});
    database->setHandle(&t->db());
    QCOMPARE(database->statementTimeout(), 1000);

    QSqlDatabase outra = t->connectAs(QStringLiteral("postgres"), QStringLiteral("bloqueio"));
    QSqlQuery trava(outra);
    QVERIFY(trava.exec(QStringLiteral("BEGIN")));
    QVERIFY(trava.exec(QStringLiteral("SELECT * FROM public.canario WHERE id = 1 FOR UPDATE")));

    TF_Erro erro;
    ui::setExceptionHandler([&erro](const std::exception &e) { erro.Translate(e); });
    QString mostrada;
    QuandoModal fecha([&](QWidget *w) {
        if (w == &erro)
            mostrada = erro.Memo1->toPlainText();
        w->close();
    });
    QElapsedTimer relogio;
    relogio.start();
    const bool completou = ui::guarded([] {
        db::TempQuery q;
        q->addSql(QStringLiteral("UPDATE public.canario SET texto = 'mudou' WHERE id = 1"));
        q->execSql();
    });
    const qint64 ms = relogio.elapsed();
    QVERIFY(!completou);
    QVERIFY2(ms >= 900 && ms < 5000, qPrintable(QString::number(ms)));
    QVERIFY(fecha.ran());
    QCOMPARE(mostrada.trimmed(), kTempo(1));
    QCOMPARE(erro.sMensagemTecnica, kTempo(1));

    QVERIFY(trava.exec(QStringLiteral("ROLLBACK")));
    trava = QSqlQuery();
    outra = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bloqueio"));
    const Fim depois = executa(QStringLiteral("UPDATE public.canario SET texto = 'um' WHERE id = 1"));
    QCOMPARE(depois.sqlState, QString());
    QCOMPARE(t->scalar(QStringLiteral("SELECT texto FROM public.canario WHERE id = 1")).toString(),
             QStringLiteral("um"));
}

// The server process is frozen: neither the statement nor the cancel gets an
// answer. The wait ends after the timeout and the grace; the next statement
// gets a new session from the server (the frozen one is left behind) and is
// answered.
void TstMotor::servidorMudoEhConexaoPerdida()
{
    database->setStatementTimeout(500);
    const qint64 pid = t->scalar(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database()"
                                                " AND usename = 'ANA'"))
                           .toLongLong();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    const Fim mudo = executa(QStringLiteral("SELECT 1"));
    const Fim seguinte = executa(QStringLiteral("SELECT 1"));
    ::kill(pid_t(pid), SIGCONT);
    QCOMPARE(mudo.sqlState, QStringLiteral("08006"));
    QVERIFY2(mudo.ms >= 500 + db::Connection::cancelGraceMs - 100
                 && mudo.ms < 500 + db::Connection::cancelGraceMs + 4000,
             qPrintable(QString::number(mudo.ms)));
    QVERIFY(db::DatabaseError(mudo.mensagem, mudo.sqlState).connectionLost());
    QCOMPARE(seguinte.sqlState, QString());
    QVERIFY2(seguinte.ms < 3000, qPrintable(QString::number(seguinte.ms)));
    QVERIFY(t->scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                     " AND usename = 'ANA' AND pid <> %1")
                          .arg(pid))
                .toInt()
            == 1);
}

void TstMotor::origemDoTempoLimite_data()
{
    QTest::addColumn<QString>("parametro"); // "-": no STATEMENT TIMEOUT line
    QTest::addColumn<QString>("ambiente");  // "-": variable unset
    QTest::addColumn<int>("esperado");
    QTest::addColumn<QString>("servidor"); // SHOW statement_timeout on our own connection
    QTest::newRow("default") << "-"
                             << "-" << 60000 << "1min";
    QTest::newRow("environment") << "-"
                                 << "7" << 7000 << "7s";
    QTest::newRow("parameter wins") << "2.5"
                                    << "7" << 2500 << "2500ms";
    QTest::newRow("parameter 0: no limit") << "0"
                                           << "-" << 0 << "0";
    QTest::newRow("odd parameter, odd environment") << "abc"
                                                    << "-5" << 60000 << "1min";
}

// A connection the engine opens by itself carries the timeout on the server
// as well.
void TstMotor::origemDoTempoLimite()
{
    QFETCH(QString, parametro);
    QFETCH(QString, ambiente);
    QFETCH(int, esperado);
    QFETCH(QString, servidor);
    if (ambiente != QLatin1String("-"))
        qputenv("ERP_STATEMENT_TIMEOUT", ambiente.toUtf8());
    db::Database propria;
    propria.setDatabaseName(QStringLiteral("propria"));
    QStringList params{QStringLiteral("HOST=") + TestDb::socketDir(),
                       QStringLiteral("PORT=") + QString::number(TestDb::port()),
                       QStringLiteral("DATABASE NAME=") + t->name(), QStringLiteral("USER NAME=ANA")};
    if (parametro != QLatin1String("-"))
        params << QStringLiteral("STATEMENT TIMEOUT=") + parametro;
    propria.setParams(params);
    QCOMPARE(propria.statementTimeout(), esperado);
    db::TempQuery q(QStringLiteral("propria"));
    q->addSql(QStringLiteral("SHOW statement_timeout"));
    q->open();
    QCOMPARE(q->field(0).asString(), servidor);
    QCOMPARE(propria.connection().statementTimeout(), esperado);
}

// A NUL would cut the text short where the client library hands it over:
// the value would be stored truncated without a word. It is refused, the way
// the server refuses it inside a statement.
void TstMotor::textoComNuloRecusado()
{
    const QString comNulo = QStringLiteral("antes") + QChar(0) + QStringLiteral("depois");
    QString estado;
    try {
        db::TempQuery q;
        q->addSql(QStringLiteral("UPDATE public.canario SET texto = :t WHERE id = 1"));
        q->paramByName(QStringLiteral("t")).setAsString(comNulo);
        q->execSql();
    } catch (const db::DatabaseError &e) {
        estado = e.sqlState();
    }
    QCOMPARE(estado, QStringLiteral("22021"));
    const Fim noTexto = executa(QStringLiteral("UPDATE public.canario SET texto = 'antes") + QChar(0)
                                + QStringLiteral("' WHERE id = 1"));
    QCOMPARE(noTexto.sqlState, QStringLiteral("22021"));
    QCOMPARE(t->scalar(QStringLiteral("SELECT texto FROM public.canario WHERE id = 1")).toString(),
             QStringLiteral("um"));
}

QTEST_MAIN(TstMotor)
#include "tst_motor.moc"
