#pragma once
// The shared data module: the one database component every query names
// ("Data_Base"), the language dispatcher of all translated forms and the
// localizer of the grid controls' own texts.

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class Database;
}
namespace ui {
class LanguageDispatcher;
class GridLocalizer;
}
class ChavePapel;

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // hostFolder: where the host's executable lives (the grid-text file is
    // looked for there); the application's folder by default.
    explicit TDataModule_Library(QObject *parent = nullptr, const QString &hostFolder = QString());
    ~TDataModule_Library() override;

    db::Database *Database1;
    ui::LanguageDispatcher *siLangDispatcher_Main;
    std::unique_ptr<ui::GridLocalizer> cxLocalizer;

    // Makes the company the current company of the database session.
    void SetEmpresa(double codigo_empresa);

    // Runs after Database1 opened a connection of its own (never when the
    // host's connection is attached), and again on a connection opened anew
    // in its place: enables the VELTA_USER role with the password kept in
    // memory, sets the session's national-language parameters and its
    // current company. Needs nothing from the environment.
    void Database1AfterConnect();

    // Takes the role password out of the environment (ERP_VELTA_USER_PASSWORD,
    // kept in memory in place of any earlier one) and, once the host's
    // connection is attached, the connection password (PGPASSWORD, which
    // the client library has already read): no program started from here
    // (the one an attachment opens with) inherits either. The process cannot
    // be dumped from then on. Runs when the module is created and when the
    // host hands over its connection.
    void tomaSegredosDoAmbiente();
    // Runs on the new session after the host's connection was connected
    // again: the after-connect step, the company that was current when the
    // old session ended, and the session settings the host had written.
    void Database1AfterReconnect();
    // Notes the session's current company (the host chose it), for a new
    // session to get it too.
    void lembraEmpresaDaSessao();

    // Name of the grid-text file beside the host's executable.
    static QString gridTextFileName() { return QStringLiteral("traducaodevexpress.ini"); }

private:
    void DataModuleCreate(const QString &hostFolder);
    // Answers the server's challenge for the role VELTA_USER. The password
    // comes from the environment (taken when the module is created, or a
    // newer one), else from the setting "velta_user/password" (organisation
    // "Velta", application "SolicitacaoCompra"); without either the role is
    // not enabled and a line on the standard error says so.
    void habilitaPapel();

    // What is kept of the role password for connections opened later.
    std::unique_ptr<ChavePapel> m_chavePapel;
    // The session's current company; null while unknown.
    QVariant m_empresaDaSessao;
};

extern TDataModule_Library *DataModule_Library;
