/*
 * Second-generation detail form on DetailGridBase, configured by the values in design2. Each of
 * the four public entry points sets MainTable to the caller's query and then runs the base class's
 * new, edit, delete or view flow. Grava first completes the edit of a focused DBEdit and then
 * saves in a transaction. B_GravaClick saves and closes the form; B_NovoClick saves and starts a
 * fresh record. Closing with unsaved changes asks whether to save, and a Yes answer reaches Grava
 * through gravaAoFechar.
 */
#include "C_DetailGrid2.h"

#include "ConcluiEdicao.h"
#include "platform/db/Query.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"

namespace {

framework::DetailGridBase::Design design2()
{
    using framework::ToolPicture;
    return {76,
            ToolPicture::None,
            false,
            QStringLiteral("Grava e insere um novo registro"),
            QStringLiteral("Grava e fecha a tela"),
            QStringLiteral("Fechar a tela"),
            QKeySequence(Qt::ALT | Qt::Key_Return)};
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget *parent) : DetailGridBase(design2(), parent)
{
    setObjectName(QStringLiteral("F_DetailGrid2"));
    setWindowTitle(QStringLiteral("F_DetailGrid2"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(535, 245);
    FormCreate();
}

void TF_DetailGrid2::FormCreate()
{
    // The commit hook starts as a no-op, and the saved-objects counter starts at zero.
    OnCommit = [](bool) {};
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::NovoRegistro(db::Query &query)
{
    // Here permissions and presentation are read before MainTable is pointed at the query.
    lePermissoes();
    restauraApresentacao();
    MainTable = &query;
    Novo();
    // fim is destroyed at the end of this scope, after mostraModal returns, so whatever
    // antecipaLeituras set up stays in force for the whole modal session.
    const FimDaAbertura fim = antecipaLeituras();
    mostraModal();
}

void TF_DetailGrid2::AlteraRegistro(db::Query &query) { alteraEMostra(query); }

void TF_DetailGrid2::ExcluiRegistro(db::Query &query)
{
    // Any answer but Yes returns before MainTable is touched.
    if (ui::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgType::Confirmation, ui::MsgButtons::YesNo)
        != ui::MsgAnswer::Yes)
        return;
    MainTable = &query;
    excluiNaTransacao();
}

void TF_DetailGrid2::ConsultaRegistro(db::Query &query)
{
    MainTable = &query;
    // View mode enables all four save controls and ignores the state they had before.
    consulta([this](const std::array<bool, 4> &) { setSaveControls({true, true, true, true}); });
}

void TF_DetailGrid2::Novo() { novoRegistro(); }

void TF_DetailGrid2::Grava()
{
    // Completes the edit of a focused DBEdit so its typed value reaches the record before the
    // save.
    ExecutaOnExit();
    gravaNaTransacao();
}

void TF_DetailGrid2::ExecutaOnExit() { framework::concluiEdicao(this, framework::ControlesConcluidos::SoDBEdit); }

void TF_DetailGrid2::B_GravaClick()
{
    Grava();
    close();
}

void TF_DetailGrid2::B_NovoClick()
{
    Grava();
    Novo();
    // Reruns the show handling for the new record, which focuses its first field again.
    reexecutaShow();
}

void TF_DetailGrid2::FormShow(QObject *)
{
    // A field that is unset or cannot take the focus is no error here.
    focaPrimeiroCampo();
}

void TF_DetailGrid2::FormClose(bool &canClose)
{
    // No completion callback is passed, because Grava already completes DBEdit edits itself.
    perguntaAoFechar(canClose, QStringLiteral("Dados alterados. Deseja gravar o registro?"), nullptr);
}
