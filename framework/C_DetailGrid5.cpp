/*
 * Fifth-generation detail form on DetailGridBase, configured by design5, with Return as its
 * shortcut and toolbar pictures above. As in the other detail forms, each entry point points
 * MainTable at the caller's query before the base flow runs. Unlike Grava in generation 2, this
 * Grava saves only. The buttons and the close question call ExecutaOnExit first, which completes
 * the edit of any focused control. Delete can skip its question, and view mode restores the save
 * controls' earlier state.
 */
#include "C_DetailGrid5.h"

#include "ConcluiEdicao.h"
#include "ReordenaSql.h"
#include "platform/db/Query.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"

namespace {

framework::DetailGridBase::Design design5()
{
    using framework::ToolPicture;
    return {65,
            ToolPicture::Above,
            true,
            QStringLiteral("Gravar e inserir um registro"),
            QStringLiteral("Gravar e fechar a tela"),
            QStringLiteral("Fechar a janela"),
            QKeySequence(Qt::Key_Return)};
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : DetailGridBase(design5(), parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowTitle(QStringLiteral("F_DetailGrid5"));
    // Sizeable: a descendant opens at what its layout asks for and the
    // person can make it larger.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(525, 347);
    FormCreate();
}

void TF_DetailGrid5::FormCreate()
{
    OnCommit = [](bool) {};
    // m_activeControl is still null during construction, so FirstTabField stays empty until a
    // descendant calls setActiveControl.
    FirstTabField = m_activeControl;
}

void TF_DetailGrid5::setActiveControl(QWidget *control)
{
    // Both members are updated together so the first focused field always matches the designed
    // active control.
    m_activeControl = control;
    FirstTabField = control;
}

void TF_DetailGrid5::NovoRegistro(db::Query &query)
{
    // MainTable is set before permissions and presentation are read, the reverse of the
    // generation-2 form.
    MainTable = &query;
    lePermissoes();
    restauraApresentacao();
    Novo();
    mostraModal();
}

void TF_DetailGrid5::AlteraRegistro(db::Query &query) { alteraEMostra(query); }

void TF_DetailGrid5::ExcluiRegistro(db::Query &query, bool Pergunta, int Retorno)
{
    // With Pergunta false no dialog appears: a Retorno of 6 (mrYes) deletes, and any other value,
    // such as 7, returns at once.
    const bool sim = Pergunta
        ? ui::messageDlg(tr("Deseja excluir registro?"), ui::MsgType::Confirmation, ui::MsgButtons::YesNo)
            == ui::MsgAnswer::Yes
        : Retorno == mrYes;
    if (!sim)
        return;
    MainTable = &query;
    excluiNaTransacao();
}

void TF_DetailGrid5::ConsultaRegistro(db::Query &query)
{
    MainTable = &query;
    // View mode puts back the save controls exactly as they were before the view.
    consulta([this](const std::array<bool, 4> &before) { setSaveControls(before); });
}

void TF_DetailGrid5::Novo() { novoRegistro(); }

void TF_DetailGrid5::Grava() { gravaNaTransacao(); }

// Completes the edit of whatever control has the focus, not only a DBEdit.
void TF_DetailGrid5::ExecutaOnExit() { framework::concluiEdicao(this, framework::ControlesConcluidos::Qualquer); }

void TF_DetailGrid5::CliqueTitulo(ui::DBGrid *grid, int column)
{
    if (grid)
        framework::cliqueTitulo(*grid, column, framework::MarcadorWhere::SemOrderBy);
}

void TF_DetailGrid5::B_GravaClick()
{
    // The edit is completed first so the value typed in the focused control is part of the save.
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    reexecutaShow();
}

void TF_DetailGrid5::FormShow(QObject *) { focaPrimeiroCampo(); }

void TF_DetailGrid5::FormClose(bool &canClose)
{
    // The callback completes the focused control's edit before the answer to the save question is
    // acted on.
    perguntaAoFechar(canClose, tr("Dados alterados. Deseja gravar o registro?"), [this] { ExecutaOnExit(); });
}
