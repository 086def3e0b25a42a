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
    // host's connection is attached): enables the VELTA_USER role, sets the
    // session's national-language parameters and its current company.
    void Database1AfterConnect();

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

    // The role password found last, for the connections opened after it
    // left the environment.
    QString m_senhaPapel;
    // The session's current company; null while unknown.
    QVariant m_empresaDaSessao;
};

extern TDataModule_Library *DataModule_Library;

// Password of the VELTA_USER role: the environment variable
// ERP_VELTA_USER_PASSWORD, else the setting "velta_user/password" (organisation
// "Velta", application "SolicitacaoCompra"). Empty when neither is set. The
// variable is taken out of the environment once read, so that no program
// started from here (the one an attachment opens with) inherits it.
QString veltaUserPassword();
