#include "ModuleApplication.h"

#include "batches/U_SolicitacaoCompraLote.h"
#include "data/FormatSettings.h"
#include "data/LocalClock.h"
#include "data/U_Datamodule_Library.h"
#include "data/U_Rotinas.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "dialogs/C_PesquisaGlobal.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "dialogs/C_PesquisaGlobal5Report.h"
#include "dialogs/U_Listagem5.h"
#include "errors/U_Erro.h"
#include "platform/db/Database.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/MessageBox.h"
#include "requests/U_Detalhe_Solicitacao_Compra_Usuario.h"

#include <QApplication>
#include <QSqlDatabase>
#include <cstdio>
#include <memory>

namespace module {

namespace {

ModuleApplication *g_instance = nullptr;
bool g_refused = false; // no QApplication when the library was loaded

// Sets the global to null, then frees the object.
template <class T>
void freeGlobal(T *&global)
{
    T *object = global;
    global = nullptr;
    delete object;
}

// The LANGUAGE parameter as a number; missing or not a number gives 1.
int languageFrom(const QString &value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    return ok ? n : 1;
}

// Frees a modal batch screen however its call ends.
struct ScreenRelease {
    TF_SolicitacaoCompraLote *screen;
    ~ScreenRelease()
    {
        if (F_SolicitacaoCompraLote == screen)
            F_SolicitacaoCompraLote = nullptr;
        delete screen;
    }
};

} // namespace

ModuleApplication *ModuleApplication::instance() { return g_instance; }

ModuleApplication *ModuleApplication::load()
{
    if (g_instance)
        return g_instance;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        g_refused = true;
        std::fputs("solicitacaocompra: nenhuma QApplication existe ao carregar a biblioteca; "
                   "o módulo não atenderá chamadas.\n",
                   stderr);
        return nullptr;
    }
    g_refused = false;
    g_instance = new ModuleApplication;
    g_instance->createGlobals();
    return g_instance;
}

void ModuleApplication::createGlobals()
{
    F_PesquisaGlobal = create<TF_PesquisaGlobal>();
    F_PesquisaGlobal2 = create<TF_PesquisaGlobal2>();
    F_PesquisaGlobal5 = create<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5Report = create<TF_PesquisaGlobal5Report>();
    F_Erro = create<TF_Erro>();
    DataModule_Library = create<TDataModule_Library>();
    fmt::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    // The list windows' filter and print buttons.
    TF_FiltroGlobal2::registra();
    TF_Listagem5::registra();
    // The request detail screen the batch screens open.
    requests::registraDetalheSolicitacao();
}

ModuleApplication *ModuleApplication::forCall(const char *call)
{
    if (g_instance && g_instance->m_state != State::Finalised)
        return g_instance;
    if (g_refused)
        std::fprintf(stderr, "solicitacaocompra: %s recusado: a biblioteca foi carregada sem QApplication.\n", call);
    else if (g_instance)
        std::fprintf(stderr, "solicitacaocompra: %s recusado: LibExit já foi chamado.\n", call);
    else
        std::fprintf(stderr, "solicitacaocompra: %s recusado: a biblioteca não está carregada.\n", call);
    return nullptr;
}

void ModuleApplication::dbSync(void *hostDatabase)
{
    auto *host = static_cast<QSqlDatabase *>(hostDatabase);
    if (!host)
        throw db::Error(QStringLiteral("DBSync: a conexão do host não foi informada."));

    // Under Qt the module's windows need no owner window of their own: the
    // host's QApplication already serves them.

    // Every error that reaches an event guard from now on is shown by F_Erro.
    ui::setExceptionHandler([](const std::exception &e) {
        if (F_Erro)
            F_Erro->Translate(e);
    });

    db::Database &database = *DataModule_Library->Database1;
    database.closeDataSets();
    database.close();
    database.setHandle(host);
    const QString settings = CarregaParametrosSessao();
    // The parameter list can only be replaced while detached.
    database.setHandle(nullptr);
    database.setParams(settings.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    database.setHandle(host);
    DataModule_Library->tomaSegredosDoAmbiente();
    DataModule_Library->lembraEmpresaDaSessao();
    m_state = State::Synchronised;

    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(
        languageFrom(database.paramValue(QStringLiteral("LANGUAGE"))));
}

void ModuleApplication::openBatchScreen(bool modal)
{
    auto *screen = create<TF_SolicitacaoCompraLote>();
    F_SolicitacaoCompraLote = screen;

    // Asked in both modes: a broken connection fails here, before any window shows.
    QDateTime server;
    try {
        server = DataHoraServidor();
    } catch (...) {
        ScreenRelease release{screen};
        throw;
    }

    if (!modal) {
        // Lives until the unload; closing it only hides it.
        screen->show();
        return;
    }
    ScreenRelease release{screen};
    if (!local_clock::agrees(server, local_clock::now())) {
        ui::messageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                       ui::MsgType::Warning, ui::MsgButtons::Ok);
        return;
    }
    screen->exec();
}

void ModuleApplication::libExit()
{
    // F_Erro is about to go: errors fall back to the plain error box.
    ui::setExceptionHandler({});
    freeGlobal(F_PesquisaGlobal);
    freeGlobal(F_PesquisaGlobal2);
    freeGlobal(F_PesquisaGlobal5);
    freeGlobal(F_Erro);
    freeGlobal(DataModule_Library);
    m_state = State::Finalised;
}

void ModuleApplication::releaseOwned()
{
    // Whatever is still owned goes in reverse order of creation.
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
        delete it->data();
    m_owned.clear();
    F_PesquisaGlobal5Report = nullptr;
    F_SolicitacaoCompraLote = nullptr;
}

ModuleApplication::~ModuleApplication() = default;

void ModuleApplication::unload()
{
    if (!g_instance)
        return;
    ModuleApplication *app = g_instance;
    if (app->m_state != State::Finalised)
        std::fputs("solicitacaocompra: LibExit não foi chamado antes de descarregar a biblioteca.\n", stderr);
    if (!QCoreApplication::instance()) {
        // The widgets cannot be freed once the application is gone; the
        // process is ending anyway.
        return;
    }
    if (app->m_state != State::Finalised)
        app->libExit();
    app->releaseOwned();
    g_instance = nullptr;
    delete app;
}

} // namespace module
