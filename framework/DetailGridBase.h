#pragma once
// What the two generations of detail forms share: the toolbar and pop-up
// menus, the caller's query, the permissions, the save and delete inside a
// transaction, the unsaved-changes question and the view-only presentation.
// TF_DetailGrid2 and TF_DetailGrid5 add what differs between them.

#include "ModuleForm.h"
#include "ToolbarStrip.h"

#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QAction;
namespace db {
class Query;
class ReadAhead;
}
namespace ui {
class SpeedButton;
}

namespace framework {

// One component saved by the view-only presentation, with what it changed:
// a button's or menu item's enabled state, a grid's or a data entry's
// read-only flag, a data-bound choice's (check box, radio group, lookup
// list) enabled state.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void(QObject *)> OnShow; // entry 0 only: the form's show handler
};

class DetailGridBase : public ModuleForm {
    Q_OBJECT
public:
    // The design of a generation's toolbar.
    struct Design {
        int buttonWidth;
        ToolPicture pictures; // None: captions only
        bool separators;      // Template_Separator1 and Template_Separator2
        QString hintNovo, hintGrava, hintSair;
        QKeySequence modificaShortcut;
    };

    static constexpr int MaxSavedObjects = 512; // besides entry 0

    db::Query *MainTable = nullptr;
    QPointer<QWidget> FirstTabField;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Runs inside the saving transaction after the cached updates were
    // applied and before the commit: false after a save, true after a delete.
    std::function<void(bool)> OnCommit;
    bool SaveObjectsNow = false;
    std::vector<TSavedObject> SavedObjects; // entry 0 is the show handler
    int SavedObjectsCount = 0;

    framework::ToolbarStrip *Panel_ToolBar;
    QWidget *Template_Separator1 = nullptr, *Template_Separator2 = nullptr;
    ui::SpeedButton *B_Novo, *B_Grava, *B_Sair;
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *Novo1, *Grava1, *N1, *Sair1, *Adiciona1, *Modifica1, *Exclui1;

    QWidget *clientArea() const { return m_client; }

    // What the caller of the next opening of a record for change requires
    // of it: `le` adds the caller's reads to the opening's, sent in the same
    // round trip, and `abre` answers from them whether the screen opens at
    // all (false: nothing opens and nothing is edited; the caller tells the
    // person why once the opening has returned). Kept for that opening only.
    struct CondicaoDeAbertura {
        std::function<void(db::ReadAhead &)> le;
        std::function<bool()> abre;
    };
    void setCondicaoDeAbertura(CondicaoDeAbertura condicao) { m_condicao = std::move(condicao); }

    // Row operations on MainTable.
    void Altera();
    void Cancela();

    virtual void B_NovoClick() = 0;
    virtual void B_GravaClick() = 0;
    virtual void B_SairClick();

    void FormActivate() override;
    void retranslateUi() override;

protected:
    DetailGridBase(const Design &design, QWidget *parent);

    void lePermissoes();
    // Puts back what the view-only presentation saved.
    void restauraApresentacao();
    // The view-only presentation is in effect for this showing, or will be
    // at its activation: nothing on the form may be written.
    bool apresentacaoSoLeitura() const { return SaveObjectsNow || SavedObjectsCount > 0; }
    // Inserts a new row.
    void novoRegistro();
    // Post (the record's checks, no transaction open yet), then apply,
    // naTransacao, OnCommit(false) and commit in a transaction; on failure
    // roll back, put the row back into edit and rethrow.
    void gravaNaTransacao(const std::function<void()> &naTransacao = {});
    // Deletes the current row the same way; on failure roll back and discard
    // the cached updates (the row is back).
    void excluiNaTransacao();
    // Runs the form's show handler again with B_Novo as sender, so that a new
    // row gets the same preparation as the first.
    void reexecutaShow();
    // Focus to FirstTabField when it is set and can take it.
    void focaPrimeiroCampo();
    // Shows the form modally; afterwards cancels a row still being edited.
    void mostraModal();
    // The record `query` is on, opened for change in the form and shown
    // modally: the same steps for both generations.
    void alteraEMostra(db::Query &query);
    // Shows the form with saving and new rows disabled; restore(states)
    // decides what the four controls look like afterwards.
    void consulta(const std::function<void(const std::array<bool, 4> &before)> &restore);
    void setSaveControls(const std::array<bool, 4> &enabled);

    // The unsaved-changes question of FormClose; completeEdit runs first when
    // the row is being edited (null: nothing to complete).
    void perguntaAoFechar(bool &canClose, const QString &question, const std::function<void()> &completeEdit);
    // The generation's save as the close question's Yes runs it.
    virtual void gravaAoFechar() = 0;

    bool editando() const;

    // The reads the showing of MainTable's record will make (the show
    // handler's), given to be read ahead together when a record is opened
    // in the form. None by default.
    virtual void leAntesDeMostrar(db::ReadAhead &adiante);
    // Sends them; what the showing does not take is dropped once the form
    // is shown, or when the returned guard goes (the opening failed before
    // showing): nothing read ahead waits with the form for a person.
    class FimDaAbertura {
    public:
        explicit FimDaAbertura(DetailGridBase &form) : m_form(form) { }
        ~FimDaAbertura() { m_form.m_leiturasDaAbertura.reset(); }
        FimDaAbertura(const FimDaAbertura &) = delete;
        FimDaAbertura &operator=(const FimDaAbertura &) = delete;

    private:
        DetailGridBase &m_form;
    };
    [[nodiscard]] FimDaAbertura antecipaLeituras();

    void showEvent(QShowEvent *e) override;

    // The record as the opening (the show handler) left it, or as it was
    // last saved: what an opening derives on a record is no change of the
    // person's, so closing asks only about what differs from it.
    void marcaAbertura();
    // The person changed the record since it was opened (or last saved), or
    // holds typed text not yet in it.
    bool alteradoPelaPessoa() const;

private:
    // The save pattern shared by saving and deleting: change (outside the
    // transaction), then apply the cached updates, naTransacao,
    // OnCommit(exclusao), commit; on failure roll back, let recover put the
    // row back for the user, and rethrow.
    void aplicaNaTransacao(const std::function<void()> &change, bool exclusao, const std::function<void()> &recover,
                           const std::function<void()> &naTransacao);

    QWidget *m_client;
    QVector<QVariant> m_aberto; // empty: no opened record in edit
    std::shared_ptr<db::ReadAhead> m_leiturasDaAbertura;
    CondicaoDeAbertura m_condicao;
};

} // namespace framework
