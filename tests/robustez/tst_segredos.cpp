// The role password and the connection password never show: not in what
// the program writes to its log (Qt messages and the standard error stream),
// not in the error dialog's message or technical text, not on the clipboard,
// and not in the text of any statement sent to the server. Exercised with a
// role enabling that fails and with a connection that fails. The role step
// leaves nothing in a server log that records every statement that opens
// the role again when sent once more.
#include "Hostil.h"
#include "TestDb.h"
#include "data/U_Datamodule_Library.h"
#include "errors/U_Erro.h"
#include "platform/db/Database.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/Guard.h"
#include "tests/framework/QuandoModal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

QStringList g_log;

void guardaMensagem(QtMsgType, const QMessageLogContext &, const QString &msg) { g_log << msg; }

// Everything written to the standard error stream while it lives.
class CapturaStderr {
public:
    CapturaStderr()
    {
        m_arquivo.open();
        std::fflush(stderr);
        m_salvo = ::dup(2);
        ::dup2(m_arquivo.handle(), 2);
    }
    ~CapturaStderr() { termina(); }
    QString termina()
    {
        if (m_salvo >= 0) {
            std::fflush(stderr);
            ::dup2(m_salvo, 2);
            ::close(m_salvo);
            m_salvo = -1;
            m_arquivo.seek(0);
            m_texto = QString::fromUtf8(m_arquivo.readAll());
        }
        return m_texto;
    }

private:
    QTemporaryFile m_arquivo;
    int m_salvo = -1;
    QString m_texto;
};

} // namespace

class TstSegredos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void falhaNaoRevelaSenha_data();
    void falhaNaoRevelaSenha();
    void senhaSaiDoAmbiente();
    void registroDoServidorSemSenha();

private:
    std::unique_ptr<TestDb> t;
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<TDataModule_Library> dm;
};

void TstSegredos::initTestCase()
{
    pasta = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta->path());
    t = std::make_unique<TestDb>(QStringLiteral("ANA"));
    t->exec(QStringLiteral("call velta.define_senha_role_velta_user('SENHA-CORRETA-123')"));
    dm = std::make_unique<TDataModule_Library>(nullptr, pasta->path());
}

void TstSegredos::cleanupTestCase()
{
    dm.reset();
    t.reset();
    qunsetenv("ERP_VELTA_USER_PASSWORD");
}

void TstSegredos::falhaNaoRevelaSenha_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("esperado"); // a piece of the technical text
    QTest::newRow("role password from the environment, wrong") << "papel-ambiente"
                                                               << "inválida";
    QTest::newRow("role password from the settings, wrong") << "papel-configuracao"
                                                            << "inválida";
    QTest::newRow("connection password, database missing") << "conexao-banco"
                                                           << "não foi possível conectar";
    QTest::newRow("connection password, no server") << "conexao-servidor"
                                                    << "não foi possível conectar";
}

void TstSegredos::falhaNaoRevelaSenha()
{
    QFETCH(QString, caso);
    QFETCH(QString, esperado);
    // Distinct, so that no other text contains them by chance; with a quote
    // and a blank, which a careless connection string would mangle or show.
    const QString senhaPapel = QStringLiteral("PAPEL7Q2X9K4M1N8B3V6C5Z0L2J7H4G9");
    const QString senhaConexao = QStringLiteral("c0n3x\u00e3o S3gr3d'a 9f8e7d");

    qunsetenv("ERP_VELTA_USER_PASSWORD");
    QSettings(QStringLiteral("Velta"), QStringLiteral("SolicitacaoCompra"))
        .remove(QStringLiteral("velta_user/password"));
    if (caso == QLatin1String("papel-ambiente"))
        qputenv("ERP_VELTA_USER_PASSWORD", senhaPapel.toUtf8());
    else if (caso == QLatin1String("papel-configuracao"))
        QSettings(QStringLiteral("Velta"), QStringLiteral("SolicitacaoCompra"))
            .setValue(QStringLiteral("velta_user/password"), senhaPapel);

    db::Database &d = *dm->Database1;
    d.close();
    QStringList params{QStringLiteral("HOST=") + TestDb::socketDir(),
                       QStringLiteral("PORT=") + QString::number(TestDb::port()),
                       QStringLiteral("DATABASE NAME=") + t->name(), QStringLiteral("USER NAME=ANA"),
                       QStringLiteral("PASSWORD=") + senhaConexao};
    if (caso == QLatin1String("conexao-banco"))
        params[2] = QStringLiteral("DATABASE NAME=nao_existe_") + senhaConexao.left(3);
    else if (caso == QLatin1String("conexao-servidor"))
        params[1] = QStringLiteral("PORT=1");
    d.setParams(params);

    TF_Erro erro;
    ui::setExceptionHandler([&erro](const std::exception &e) { erro.Translate(e); });
    QString mostrada, area;
    QuandoModal fecha([&](QWidget *w) {
        mostrada = erro.Memo1->toPlainText();
        erro.Copiarinformaestcnicas1Click();
        area = QGuiApplication::clipboard()->text();
        w->close();
    });
    g_log.clear();
    hostil::Registro enviados;
    const QtMessageHandler anterior = qInstallMessageHandler(guardaMensagem);
    QString saidaErro;
    bool completou = true;
    {
        CapturaStderr captura;
        completou = ui::guarded([] {
            db::TempQuery q;
            q->addSql(QStringLiteral("select 1 from dual"));
            q->open();
        });
        saidaErro = captura.termina();
    }
    qInstallMessageHandler(anterior);
    ui::setExceptionHandler({});

    QVERIFY(!completou);
    QVERIFY(fecha.ran());
    QVERIFY(!qEnvironmentVariableIsSet("ERP_VELTA_USER_PASSWORD"));
    QVERIFY2(erro.sMensagemTecnica.contains(esperado, Qt::CaseInsensitive), qPrintable(erro.sMensagemTecnica));
    QVERIFY(area.contains(erro.sMensagemTecnica));
    const QList<QPair<QString, QString>> saidas{
        {"message", mostrada}, {"technical text", erro.sMensagemTecnica},
        {"clipboard", area},   {"Qt log", g_log.join(QLatin1Char('\n'))},
        {"stderr", saidaErro}, {"statements", enviados.sql().join(QLatin1Char('\n'))}};
    for (const auto &[onde, texto] : saidas) {
        QVERIFY2(!texto.contains(senhaPapel), qPrintable(onde));
        QVERIFY2(!texto.contains(senhaConexao), qPrintable(onde));
        QVERIFY2(!texto.contains(QStringLiteral("S3gr3d")), qPrintable(onde));
    }
    d.close();
}

// The role password leaves the environment when it is read: a program
// started afterwards (the one an attachment opens with) does not inherit
// it, and a later connection of the module still uses it.
void TstSegredos::senhaSaiDoAmbiente()
{
    const QString senha = QStringLiteral("PAPEL-ERRADA-5T8W2R");
    QSettings(QStringLiteral("Velta"), QStringLiteral("SolicitacaoCompra"))
        .remove(QStringLiteral("velta_user/password"));
    qputenv("ERP_VELTA_USER_PASSWORD", senha.toUtf8());
    db::Database &d = *dm->Database1;
    d.close();
    d.setParams({QStringLiteral("HOST=") + TestDb::socketDir(),
                 QStringLiteral("PORT=") + QString::number(TestDb::port()),
                 QStringLiteral("DATABASE NAME=") + t->name(), QStringLiteral("USER NAME=ANA")});
    auto abre = [&d] {
        QString erro;
        d.close();
        try {
            d.open();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
        return erro;
    };

    QString erro = abre();
    QVERIFY2(erro.contains(QStringLiteral("inválida")), qPrintable(erro));
    QVERIFY(!qEnvironmentVariableIsSet("ERP_VELTA_USER_PASSWORD"));
    QProcess filho;
    filho.start(QStringLiteral("/usr/bin/env"), {});
    QVERIFY(filho.waitForFinished());
    QVERIFY(!filho.readAllStandardOutput().contains(senha.toUtf8()));

    // Remembered: the next connection gives the same (wrong) password again.
    erro = abre();
    QVERIFY2(erro.contains(QStringLiteral("inválida")), qPrintable(erro));

    // A new value in the environment takes its place.
    qputenv("ERP_VELTA_USER_PASSWORD", "SENHA-CORRETA-123");
    QCOMPARE(abre(), QString());
    QVERIFY(!qEnvironmentVariableIsSet("ERP_VELTA_USER_PASSWORD"));
    QCOMPARE(abre(), QString());
    d.close();
}

// With every statement of the module's database written to the server log,
// the role step still succeeds, the log holds no trace of the password, and
// what it does hold (the call with its argument) opens the role for nobody:
// not for another session, not for the same one again.
void TstSegredos::registroDoServidorSemSenha()
{
    const QString senha = QStringLiteral("REGISTRO-7Q2X9K4M1N8B");
    // Set before the statements are logged: the administrator's own call is
    // not what is looked at here.
    t->exec(QStringLiteral("call velta.define_senha_role_velta_user('%1')").arg(senha));
    t->exec(QStringLiteral("alter database %1 set log_statement = 'all'").arg(t->name()));
    const auto desfaz = qScopeGuard([this] {
        t->exec(QStringLiteral("alter database %1 reset log_statement").arg(t->name()));
        t->exec(QStringLiteral("call velta.define_senha_role_velta_user('SENHA-CORRETA-123')"));
    });
    QFile registro(t->scalar(QStringLiteral("show data_directory")).toString() + QStringLiteral("/server.log"));
    QVERIFY2(registro.open(QIODevice::ReadOnly), qPrintable(registro.fileName()));
    const qint64 inicio = registro.size();

    QSettings(QStringLiteral("Velta"), QStringLiteral("SolicitacaoCompra"))
        .remove(QStringLiteral("velta_user/password"));
    qputenv("ERP_VELTA_USER_PASSWORD", senha.toUtf8());
    db::Database &d = *dm->Database1;
    d.close();
    d.setParams({QStringLiteral("HOST=") + TestDb::socketDir(),
                 QStringLiteral("PORT=") + QString::number(TestDb::port()),
                 QStringLiteral("DATABASE NAME=") + t->name(), QStringLiteral("USER NAME=ANA")});
    d.open(); // the role step succeeds (a refusal throws)
    const auto naSessao = [&d](const QString &sql) {
        QString erro;
        try {
            db::TempQuery q;
            q->setDatabase(&d);
            q->addSql(sql);
            q->execSql();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
        return erro;
    };
    QString pid;
    {
        db::TempQuery q;
        q->setDatabase(&d);
        q->addSql(QStringLiteral("select pg_backend_pid() pid"));
        q->open();
        pid = q->fieldByName(QStringLiteral("PID")).asString();
    }

    registro.seek(inicio);
    const QString texto = QString::fromUtf8(registro.readAll());
    QVERIFY(!texto.contains(senha));
    QVERIFY(!texto.contains(QString::fromLatin1(senha.toUtf8().toHex())));
    // The module's own lines: the call and the value it was given.
    QStringList daSessao;
    for (const QString &linha : texto.split(QLatin1Char('\n')))
        if (linha.contains(QStringLiteral("[%1]").arg(pid)))
            daSessao << linha;
    const QString sessao = daSessao.join(QLatin1Char('\n'));
    QVERIFY2(sessao.contains(QStringLiteral("velta.habilita_role_velta_user")), qPrintable(sessao));
    const QRegularExpressionMatch achado = QRegularExpression(QStringLiteral("'([0-9a-fA-F]{64})'")).match(sessao);
    QVERIFY2(achado.hasMatch(), qPrintable(sessao));
    const QString chamada = QStringLiteral("call velta.habilita_role_velta_user('%1')").arg(achado.captured(1));

    // Replayed from another session, with or without a challenge of its own.
    QSqlDatabase outra = t->connectAs(QStringLiteral("ANA"), QStringLiteral("segredos_outra"));
    QSqlQuery q(outra);
    QVERIFY(!q.exec(chamada));
    QVERIFY2(q.lastError().text().contains(QStringLiteral("inválida")), qPrintable(q.lastError().text()));
    QVERIFY(q.exec(QStringLiteral("select * from velta.desafio_role_velta_user()")));
    QVERIFY(!q.exec(chamada));
    QVERIFY2(q.lastError().text().contains(QStringLiteral("inválida")), qPrintable(q.lastError().text()));
    q = QSqlQuery();
    outra.close();

    // Replayed in the module's own session.
    const QString mesma = naSessao(chamada);
    QVERIFY2(mesma.contains(QStringLiteral("inválida")), qPrintable(mesma));
    d.close();
}

QTEST_MAIN(TstSegredos)
#include "tst_segredos.moc"
