/*
 * Creates the module's database component, language dispatcher and grid-text localizer, and
 * prepares each session the database opens. Every session gets the same order of steps: the
 * passwords are taken out of the environment, the server's challenge for the VELTA_USER role is
 * answered, the national-language parameters are set and then the company. After a reconnection
 * the company remembered from the old session is also restored, and the connection parameters are
 * written back as session rows. The role password is held only by the ChavePapel member, and the
 * connect hooks capture this object, so the destructor clears them.
 */
#include "U_Datamodule_Library.h"

#include "ChavePapel.h"
#include "RotinasSql.h"

#include "platform/db/Database.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/GridLocalizer.h"
#include "platform/ui/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cstdio>

TDataModule_Library *DataModule_Library = nullptr;

namespace {

// Connection settings for a connection the module opens by itself (only
// before the host hands over its connection). The password is never one of
// them: the client library takes it from PGPASSWORD or ~/.pgpass.
QStringList designTimeParams()
{
    // A key that is absent or empty adds no line.
    QSettings settings(QStringLiteral("Velta"), QStringLiteral("SolicitacaoCompra"));
    QStringList params;
    const struct {
        const char *key;
        const char *param;
    } keys[] = {
        {"connection/host", "HOST"},
        {"connection/port", "PORT"},
        {"connection/database", "DATABASE NAME"},
        {"connection/user", "USER NAME"},
    };
    for (const auto &k : keys) {
        const QString v = settings.value(QString::fromLatin1(k.key)).toString();
        if (!v.isEmpty())
            params << QString::fromLatin1(k.param) + QLatin1Char('=') + v;
    }
    // Always appended, so the after-connect step finds a company code even when none was
    // configured.
    params << QStringLiteral("DEFAULT COMPANY=1");
    return params;
}

// Parses with the C locale first, then with a comma as the decimal point: "2,5" fails the first
// parse and becomes 2.5, while "abc" or an empty value gives 1.0.
double companyFrom(const QString &text)
{
    bool ok = false;
    double v = text.trimmed().toDouble(&ok);
    if (!ok)
        v = QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? v : 1.0;
}

void setEmpresa(db::Database &database, double codigo)
{
    db::TempQuery q;
    q->setDatabase(&database);
    q->setSql(rotinas_sql::defineEmpresa());
    q->paramByName(QStringLiteral("empresa")).setAsFloat(codigo);
    q->execSql();
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject *parent, const QString &hostFolder)
    : QObject(parent),
      Database1(new db::Database(this)),
      siLangDispatcher_Main(new ui::LanguageDispatcher(QStringLiteral("solicitacaocompra"), this)),
      cxLocalizer(std::make_unique<ui::GridLocalizer>()),
      m_chavePapel(std::make_unique<ChavePapel>())
{
    // Runs before any parameter is set, so the role password leaves the environment as early as
    // possible. The PGPASSWORD branch inside depends on Database1 already being connected.
    tomaSegredosDoAmbiente();
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setDatabaseName(QStringLiteral("Data_Base"));
    Database1->setParams(designTimeParams());
    Database1->afterConnect = [this](db::Database &) { Database1AfterConnect(); };
    Database1->afterReconnect = [this](db::Database &) { Database1AfterReconnect(); };
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    // An empty hostFolder falls back to the executable's folder, where the grid-text file is
    // looked for.
    DataModuleCreate(hostFolder.isEmpty() ? QCoreApplication::applicationDirPath() : hostFolder);
}

TDataModule_Library::~TDataModule_Library()
{
    // Uninstalls only if this module's localizer is still the installed one, so a localizer
    // installed by someone else stays in place.
    if (ui::GridLocalizer::installed() == cxLocalizer.get())
        ui::GridLocalizer::install(nullptr);
    Database1->afterConnect = nullptr;
    Database1->afterReconnect = nullptr;
}

void TDataModule_Library::DataModuleCreate(const QString &hostFolder)
{
    // Without the file, or when loading fails, the localizer stays inactive and is never
    // installed.
    const QString path = QDir(hostFolder).filePath(gridTextFileName());
    if (!QFileInfo::exists(path))
        return;
    if (!cxLocalizer->loadFromFile(path))
        return;
    cxLocalizer->setLanguageIndex(1);
    cxLocalizer->setActive(true);
    // From now on the grids take their own texts from it.
    ui::GridLocalizer::install(cxLocalizer.get());
}

void TDataModule_Library::tomaSegredosDoAmbiente()
{
    // Process protection is switched on before the value is taken.
    if (qEnvironmentVariableIsSet("ERP_VELTA_USER_PASSWORD")) {
        segredo::protegeProcesso();
        QByteArray senha = segredo::retiraDoAmbiente("ERP_VELTA_USER_PASSWORD");
        // An empty value keeps the password already held rather than clearing it.
        if (!senha.isEmpty())
            m_chavePapel->defineSenha(std::move(senha));
    }
    // Only once the host's connection is open: the client library keeps its
    // own copy for a reset of that connection.
    if (Database1->connected() && qEnvironmentVariableIsSet("PGPASSWORD")) {
        segredo::protegeProcesso();
        QByteArray senha = segredo::retiraDoAmbiente("PGPASSWORD");
        // Taken out of the environment only to be wiped; the module does not use this value
        // itself.
        segredo::apaga(senha);
    }
}

void TDataModule_Library::habilitaPapel()
{
    // The stored setting is consulted only when neither a password nor a derived key is held. Once
    // prova has run, the key alone is enough.
    if (m_chavePapel->vazia()) {
        QByteArray senha = QSettings(QStringLiteral("Velta"), QStringLiteral("SolicitacaoCompra"))
                               .value(QStringLiteral("velta_user/password"))
                               .toString()
                               .toUtf8();
        if (!senha.isEmpty()) {
            segredo::protegeProcesso();
            m_chavePapel->defineSenha(std::move(senha));
        }
    }
    if (m_chavePapel->vazia()) {
        std::fputs("Senha do papel VELTA_USER não configurada (ERP_VELTA_USER_PASSWORD ou "
                   "velta_user/password): o papel não foi habilitado.\n",
                   stderr);
        return;
    }
    // The challenge query lives in its own scope and is destroyed before the answer runs on the
    // same connection.
    QByteArray sal, nonce;
    int iteracoes = 0;
    {
        db::TempQuery q;
        q->setDatabase(Database1);
        q->setSql(rotinas_sql::desafioPapel());
        q->open();
        // fromHex skips characters that are not hexadecimal, so malformed text yields a shorter
        // value rather than an error.
        sal = QByteArray::fromHex(q->fieldByName(QStringLiteral("SAL")).asString().toLatin1());
        iteracoes = int(q->fieldByName(QStringLiteral("ITERACOES")).asInteger());
        nonce = QByteArray::fromHex(q->fieldByName(QStringLiteral("NONCE")).asString().toLatin1());
    }
    db::TempQuery q;
    q->setDatabase(Database1);
    q->setSql(rotinas_sql::habilitaPapel());
    q->paramByName(QStringLiteral("prova"))
        .setAsString(QString::fromLatin1(m_chavePapel->prova(sal, iteracoes, nonce).toHex()));
    q->execSql();
}

void TDataModule_Library::Database1AfterConnect()
{
    // A password the environment holds now replaces the one kept.
    tomaSegredosDoAmbiente();
    habilitaPapel();
    {
        db::TempQuery q;
        q->setDatabase(Database1);
        q->setSql(rotinas_sql::parametrosNls());
        q->execSql();
    }
    // For example, the parameter line "DEFAULT COMPANY=1" gives company 1.0.
    setEmpresa(*Database1, companyFrom(Database1->paramValue(QStringLiteral("DEFAULT COMPANY"))));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    setEmpresa(*Database1, codigo_empresa);
    // Remembered so a reconnection can restore it on the new session.
    m_empresaDaSessao = codigo_empresa;
}

void TDataModule_Library::lembraEmpresaDaSessao()
{
    db::TempQuery q;
    q->setDatabase(Database1);
    q->setSql(rotinas_sql::empresaAtual());
    q->open();
    const QVariant empresa = q->fieldByName(QStringLiteral("EMPRESA")).value();
    // A null EMPRESA leaves nothing remembered, so a reconnection keeps the default company.
    m_empresaDaSessao = empresa.isNull() ? QVariant() : QVariant(empresa.toDouble());
}

void TDataModule_Library::Database1AfterReconnect()
{
    // The after-connect step sets the default company first; the remembered one then overrides it.
    Database1AfterConnect();
    if (!m_empresaDaSessao.isNull())
        setEmpresa(*Database1, m_empresaDaSessao.toDouble());
    // The host's rows belong to the old session's key: the new one sees
    // none. The password is never among them.
    int posicao = 0;
    // Each "NAME=value" line becomes a row named *BDE*NAME with its value and a 1-based position.
    // For example, ["HOST=db1", "PASSWORD=x", "PORT=5432"] writes *BDE*HOST at 1 and *BDE*PORT at
    // 2.
    for (const QString &linha : Database1->params()) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Skips lines with no '=' or with '=' in first place (no name), and the PASSWORD line
        // whatever its case.
        if (igual <= 0 || linha.left(igual).trimmed().compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0)
            continue;
        db::TempQuery q;
        q->setDatabase(Database1);
        q->setSql(rotinas_sql::gravaParametroSessao());
        q->paramByName(QStringLiteral("nome")).setAsString(QStringLiteral("*BDE*") + linha.left(igual));
        q->paramByName(QStringLiteral("valor")).setAsString(linha.mid(igual + 1));
        q->paramByName(QStringLiteral("posicao")).setAsFloat(++posicao);
        q->execSql();
    }
}
