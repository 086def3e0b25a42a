#pragma once
// The attachments of one purchase request: the "Anexos" tab of the request
// detail screen. Files are stored whole in the database; every change of
// the list is written at once, outside the request's own save.

#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataSource.h"

#include <QWidget>
#include <functional>

class TF_DetailGrid2;
namespace db {
class ReadAhead;
}
class QAction;
class QFileDialog;
class QUrl;
namespace ui {
class DBGrid;
class SpeedButton;
} // namespace ui

class AnexosSolicitacao : public QWidget {
    Q_OBJECT
public:
    // tela: the request detail screen whose MainTable holds the request and
    // whose second shortcut menu becomes the list's menu.
    AnexosSolicitacao(TF_DetailGrid2 &tela, QWidget *parent);
    ~AnexosSolicitacao() override;

    db::Query Q_Anexos;
    db::UpdateSql UPD_Anexos;
    ui::DataSource DS_Anexos;
    ui::DBGrid *cxGrid5;
    ui::SpeedButton *B_AdicionaAnexo, *B_ExcluiAnexo, *B_VisualizaAnexo;
    QAction *VisualizaAnexo1;
    QFileDialog *OD_Anexos;

    // The file the user picks (empty: cancelled); by default OD_Anexos.
    std::function<QString()> escolheArquivo;
    // Hands a file to the program the desktop associates with it; by
    // default QDesktopServices::openUrl.
    std::function<bool(const QUrl &)> abreNoSistema;

    // Reloads the list for the request's year and number.
    void abreAnexos();
    // The list abreAnexos reads, read ahead.
    void leAntes(db::ReadAhead &adiante) const;
    // Posts a row of the list still being edited (the screen is closing).
    void postaPendente();

    void B_AdicionaAnexoClick();
    void B_ExcluiAnexoClick();
    void B_VisualizaAnexoClick();
    void Q_AnexosAfterPost(db::Query &query);
    void Q_AnexosAfterDelete(db::Query &query);

    void retranslateUi();

    // A stored name as the name of the opened copy (see nome_anexo::limpo);
    // db::Error for a name that names no file ("", ".", "..", "docs/").
    static QString nomeSeguro(const QString &nomeArquivo);
    // The user's own folder for opened attachments: a subfolder of the
    // temporary folder, created with access for the user alone; db::Error
    // when it is a link or belongs to someone else.
    static QString pastaAnexos();

private:
    // Asks before a file of a type that is not a known document is opened;
    // the safe answer (No) is the default.
    bool confirmaTipo(const QString &arquivo);
    // Stores the file; its key.
    QVariant insereArquivo(const QString &caminho);
    // Sends the file's content to the server slice by slice; returns the
    // handle of the content stored there.
    static qint64 enviaConteudo(const QString &caminho);
    void gravaAlteracoes(db::Query &query);
    void montaGrade();

    TF_DetailGrid2 &m_tela;
};
