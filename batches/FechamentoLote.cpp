// Closing and reopening a batch on the batch detail screen: the closing
// user and time saved with the batch in one transaction with the closing
// report, printed to a private temporary PDF file and stored in the batch
// row; and the reopening while every request still awaits approval.

#include "RelatorioSql.h"
#include "U_SolicitacaoCompraLoteDetalhe.h"
#include "data/U_Rotinas.h"
#include "platform/db/QueryScopes.h"
#include "platform/db/TempQuery.h"
#include "platform/report/ReportError.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ToolbarIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

constexpr QLatin1StringView kUsuario{"usuario_fechamento"};
constexpr QLatin1StringView kData{"data_fechamento"};
constexpr QLatin1StringView kSituacao{"situacao_fechamento"};

} // namespace

void TF_SolicitacaoCompraLoteDetalhe::configuraFechamento()
{
    btnFecharReabrir->setIcon(ui::toolbarIcon(QStringLiteral("btnFecharReabrir")));
    connect(btnFecharReabrir, &QAbstractButton::clicked, this,
            ui::handler(this, &TF_SolicitacaoCompraLoteDetalhe::btnFecharReabrirClick));
    Q_Relatorio.setObjectName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Relatorio.setSql(batches::RelatorioSql::relatorio());
    RelatorioFechamento.beforePrint = [this] { RelatorioFechamentoBeforePrint(); };
}

QString TF_SolicitacaoCompraLoteDetalhe::PastaTemporaria()
{
    const QString pasta = QDir::tempPath();
    return QFileInfo(pasta).isDir() ? pasta : QString();
}

void TF_SolicitacaoCompraLoteDetalhe::btnFecharReabrirClick()
{
    if (Q_SolicitacaoCompra.isEmpty()) {
        ui::messageDlg(tr("Náo há itens informados na Solicitação de Compra"), ui::MsgType::Information,
                       ui::MsgButtons::Ok);
        return;
    }
    const ControlesAoFim controles(*this);
    if (SituacaoLote() == QLatin1String("A"))
        fechaLote();
    else
        reabreLote();
}

void TF_SolicitacaoCompraLoteDetalhe::fechaLote()
{
    if (ui::messageDlg(tr("Deseja fechar a Solicitação de Compra?"), ui::MsgType::Confirmation, ui::MsgButtons::YesNo)
        != ui::MsgAnswer::Yes)
        return;
    gravaCabecalho();
    // The report is made and stored in the transaction that writes the
    // closing columns: a batch is closed with its report or not at all. The
    // batch row is locked (and compared with what the screen read) before
    // the report is made, so a request another user saves meanwhile waits
    // for the closing and then finds the batch closed: the report holds
    // every request of the closed batch.
    QTemporaryFile arquivo;
    gravaFechamento(RetornaUsuario(), DataHoraServidor(), QStringLiteral("FECHADA"), [&] {
        imprimeRelatorio(arquivo);
        gravaRelatorio(arquivo.fileName());
    });
}

void TF_SolicitacaoCompraLoteDetalhe::reabreLote()
{
    if (!solicitacoesAguardandoAprovacao()) {
        ui::messageDlg(
            tr("Só é possível reabrir Solicitações de Compra que estejam na situação \"Aguardando Aprovação\"."),
            ui::MsgType::Warning, ui::MsgButtons::Ok);
        return;
    }
    if (ui::messageDlg(tr("Deseja reabrir a Solicitação de Compra?"), ui::MsgType::Confirmation, ui::MsgButtons::YesNo)
        != ui::MsgAnswer::Yes)
        return;
    gravaCabecalho();
    // The stored report goes in the transaction that reopens the batch, so
    // an open batch never keeps the report of its former closing.
    gravaFechamento(QVariant(), QVariant(), QStringLiteral("ABERTA"), [this] {
        db::TempQuery q(QStringLiteral("Data_Base"));
        q->setSql(batches::RelatorioSql::limpaRelatorio());
        q->paramByName(QStringLiteral("ID_SOLICITACAO_LOTE")).setAsInteger(idLote());
        q->execSql();
    });
}

qint64 TF_SolicitacaoCompraLoteDetalhe::idLote() const
{
    return MainTable->fieldByName(QStringLiteral("ID_SOLICITACAO_LOTE")).asInteger();
}

bool TF_SolicitacaoCompraLoteDetalhe::solicitacoesAguardandoAprovacao()
{
    const db::ControlsFrozen congelada(Q_SolicitacaoCompra);
    const db::BookmarkKept volta(Q_SolicitacaoCompra);
    const db::Field &aprovado = Q_SolicitacaoCompra.fieldByName(QStringLiteral("APROVADO"));
    const db::Field &dataAprovacao = Q_SolicitacaoCompra.fieldByName(QStringLiteral("DATA_APROVACAO"));
    for (Q_SolicitacaoCompra.first(); !Q_SolicitacaoCompra.eof(); Q_SolicitacaoCompra.next())
        if (aprovado.asString() != QLatin1String("P") || !dataAprovacao.isNull())
            return false;
    return true;
}

void TF_SolicitacaoCompraLoteDetalhe::gravaFechamento(const QVariant &usuario, const QVariant &data,
                                                      const QString &situacao, const std::function<void()> &relatorio)
{
    if (!editando())
        Altera();
    db::Field &fUsuario = MainTable->fieldByName(kUsuario);
    db::Field &fData = MainTable->fieldByName(kData);
    db::Field &fSituacao = MainTable->fieldByName(kSituacao);
    const QVariant antes[] = {fUsuario.value(), fData.value(), fSituacao.value()};
    fUsuario.setValue(usuario);
    fData.setValue(data);
    fSituacao.setValue(situacao);
    try {
        gravaNaTransacao(relatorio);
    } catch (...) {
        // The save was rolled back and the record is in edit again: it shows
        // the batch as the database still has it.
        try {
            if (editando()) {
                fUsuario.setValue(antes[0]);
                fData.setValue(antes[1]);
                fSituacao.setValue(antes[2]);
            }
        } catch (...) {
        }
        throw;
    }
    Altera();
}

void TF_SolicitacaoCompraLoteDetalhe::imprimeRelatorio(QTemporaryFile &arquivo)
{
    Q_Relatorio.close();
    Q_Relatorio.paramByName(QStringLiteral("ID_SOLICITACAO_LOTE")).setAsInteger(idLote());
    Q_Relatorio.open();

    // A file of this closing alone, readable by this user only, removed
    // with `arquivo` on every path.
    const QString pasta = PastaTemporaria();
    if (pasta.isEmpty())
        throw report::ReportError(tr("Não foi possível criar o arquivo temporário do relatório: a pasta temporária "
                                     "não está disponível."));
    arquivo.setFileTemplate(pasta + QStringLiteral("/RelatorioXXXXXX.pdf"));
    if (!arquivo.open())
        throw report::ReportError(
            tr("Não foi possível criar o arquivo temporário do relatório: %1").arg(arquivo.errorString()));
    RelatorioFechamento.imprimePdf(arquivo);
    arquivo.close();
}

void TF_SolicitacaoCompraLoteDetalhe::gravaRelatorio(const QString &arquivo)
{
    db::TempQuery q(QStringLiteral("Data_Base"));
    q->setSql(batches::RelatorioSql::gravaRelatorio());
    q->paramByName(QStringLiteral("ID_SOLICITACAO_LOTE")).setAsInteger(idLote());
    q->paramByName(QStringLiteral("RELATORIO_APROVACAO")).loadFromFile(arquivo);
    q->execSql();
}

void TF_SolicitacaoCompraLoteDetalhe::RelatorioFechamentoBeforePrint()
{
    batches::RelatorioFechamento &r = RelatorioFechamento;
    if (r.LogoEmpresa->isVisible() && r.logoTag == 0) {
        r.logoTag = 1;
        try {
            r.LogoEmpresa->setImage(RetornaLogotipoEmpresa());
        } catch (...) {
            // The report prints without the logo.
        }
    }
    r.ckbEstoque->setChecked(false);
    r.ckbAplicacaoDireta->setChecked(false);
    const qint64 tipo = Q_Relatorio.fieldByName(QStringLiteral("TIPO")).asInteger();
    if (tipo == 1)
        r.ckbEstoque->setChecked(true);
    else if (tipo == 2)
        r.ckbAplicacaoDireta->setChecked(true);
    r.ckbPrioridadeCompra->setChecked(Q_Relatorio.fieldByName(QStringLiteral("PRIORIDADE_COMPRA")).asInteger() != 0);
    r.ppNomeUsuario->setText(tr("Usuário: ") + RetornaUsuario());
}
