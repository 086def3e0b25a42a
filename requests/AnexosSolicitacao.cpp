#include "AnexosSolicitacao.h"
#include "platform/db/ReadAhead.h"

#include "ArquivoEscolhido.h"
#include "NomeAnexo.h"
#include "SolicitacaoSql.h"

#include "data/U_Rotinas.h"
#include "framework/C_DetailGrid2.h"
#include "framework/TamanhoJanela.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTemporaryFile>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

constexpr QLatin1StringView kTabela{"velta_mat.solicitacao_compra_anexos"};

// What QFileInfo::ownerId() gives where the file system keeps no owners.
constexpr uint kSemDono = uint(-2);

// The owner the file system gives to the files this process creates in
// `pasta` (the user's number), read once from a file created there.
uint donoDoQueCria(const QString &pasta)
{
    static std::optional<uint> dono;
    if (!dono) {
        QTemporaryFile prova(QDir(pasta).filePath(QStringLiteral("solicitacao-anexos-XXXXXX")));
        if (!prova.open())
            throw db::Error(QCoreApplication::translate("AnexosSolicitacao", "Não foi possível criar a pasta \"%1\".")
                                .arg(QDir(pasta).filePath(QStringLiteral("solicitacao-anexos"))));
        dono = QFileInfo(prova.fileName()).ownerId();
    }
    return *dono;
}

// The request's year and number, read from the screen's row.
struct ChaveSolicitacao {
    QVariant ano, numero;
};

ChaveSolicitacao chaveDe(const db::Query *solicitacao)
{
    if (!solicitacao || !solicitacao->isActive())
        return {};
    const db::Field *ano = solicitacao->findField(QStringLiteral("ANO_SOLICITACAO"));
    const db::Field *numero = solicitacao->findField(QStringLiteral("NUMERO_SOLICITACAO"));
    return {ano ? ano->value() : QVariant(), numero ? numero->value() : QVariant()};
}

// The content is copied in slices of this size, each fetched on its own, so
// that opening a file of any size holds one slice in memory, not the file.
constexpr qint64 kFatia = 8 * 1024 * 1024;

// Copies the stored content of the attachment into the file at `caminho`;
// false when the attachment is gone (also when it goes during the copy).
bool copiaConteudo(const QVariant &id, const QString &caminho)
{
    db::TempQuery tamanho;
    tamanho->setSql(requests::sql::tamanhoAnexo());
    tamanho->paramByName(QStringLiteral("id_solicitacao_compra_anexos")).setValue(id);
    tamanho->open();
    if (tamanho->isEmpty())
        return false;
    const qint64 total = tamanho->field(0).asInteger();

    // A copy that does not finish leaves no file behind.
    struct Arquivo : QFile {
        using QFile::QFile;
        bool completo = false;
        ~Arquivo() override
        {
            if (!completo)
                remove();
        }
    } arquivo(caminho);
    auto falhaGravacao = [&] {
        return db::Error(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, arquivo.errorString()));
    };
    // A link left in the folder is replaced, not written through; the copy
    // is the user's alone and never executable.
    if (QFileInfo(caminho).isSymLink())
        QFile::remove(caminho);
    const QFileDevice::Permissions soDoUsuario = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate, soDoUsuario) || !arquivo.setPermissions(soDoUsuario))
        throw falhaGravacao();

    db::TempQuery fatia;
    fatia->setSql(requests::sql::fatiaAnexo());
    fatia->paramByName(QStringLiteral("id_solicitacao_compra_anexos")).setValue(id);
    fatia->paramByName(QStringLiteral("tamanho")).setAsInteger(kFatia);
    // The bytes come as they are, not as a text several times their size.
    const db::BinaryResults binario(fatia->database().connection());
    for (qint64 inicio = 0; inicio < total; inicio += kFatia) {
        fatia->close();
        fatia->paramByName(QStringLiteral("inicio")).setAsInteger(inicio + 1);
        fatia->open();
        if (fatia->isEmpty())
            return false;
        const QByteArray bytes = fatia->field(0).asBytes();
        if (arquivo.write(bytes) != bytes.size())
            throw falhaGravacao();
    }
    fatia->close();
    if (!arquivo.flush())
        throw falhaGravacao();
    arquivo.completo = true;
    return true;
}

// A green plus over a sheet: "add a file".
QIcon iconeAdiciona()
{
    QPixmap pm(36, 36);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 2, 20, 28));
    p.setPen(QPen(QColor(0, 140, 0), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(26, 16), QPointF(26, 32));
    p.drawLine(QPointF(18, 24), QPointF(34, 24));
    return QIcon(pm);
}

bool editando(const db::Query *q) { return q && q->isEditing(); }

} // namespace

AnexosSolicitacao::AnexosSolicitacao(TF_DetailGrid2 &tela, QWidget *parent)
    : QWidget(parent), Q_Anexos(this), UPD_Anexos(this), DS_Anexos(this), m_tela(tela)
{
    setObjectName(QStringLiteral("AnexosSolicitacao"));

    // The list carries everything but the content: a file is fetched only
    // when it is opened.
    Q_Anexos.setObjectName(QStringLiteral("Q_Anexos"));
    Q_Anexos.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Anexos.setSql(requests::sql::anexos());
    Q_Anexos.setCachedUpdates(true);
    Q_Anexos.setUpdateObject(&UPD_Anexos);
    UPD_Anexos.setObjectName(QStringLiteral("UPD_Anexos"));
    UPD_Anexos.modifySql = requests::sql::alteraAnexo();
    UPD_Anexos.checkRowUnchanged();
    UPD_Anexos.deleteSql = requests::sql::excluiAnexo();
    UPD_Anexos.insertSql = requests::sql::insereAnexo();
    // Rows come only from the add button: a row typed into the list would
    // have no file, no key and no request.
    Q_Anexos.beforeInsert = [](db::Query &) { throw Abort(); };
    Q_Anexos.afterPost = [this](db::Query &q) { Q_AnexosAfterPost(q); };
    Q_Anexos.afterDelete = [this](db::Query &q) { Q_AnexosAfterDelete(q); };
    DS_Anexos.setObjectName(QStringLiteral("DS_Anexos"));
    DS_Anexos.setDataSet(&Q_Anexos);

    OD_Anexos = new QFileDialog(this);
    OD_Anexos->setObjectName(QStringLiteral("OD_Anexos"));
    OD_Anexos->setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog, whose texts follow the session's language (a desktop's
    // native one would speak the desktop's).
    OD_Anexos->setOption(QFileDialog::DontUseNativeDialog);
    escolheArquivo = [this]() -> QString {
        if (OD_Anexos->exec() != QDialog::Accepted)
            return {};
        return OD_Anexos->selectedFiles().value(0);
    };
    abreNoSistema = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    montaGrade();
    retranslateUi();
}

AnexosSolicitacao::~AnexosSolicitacao() = default;

void AnexosSolicitacao::montaGrade()
{
    cxGrid5 = new ui::DBGrid(this);
    cxGrid5->setObjectName(QStringLiteral("cxGrid5"));
    struct Coluna {
        const char *field;
        int width;
        bool editavel;
        bool check;
    };
    const Coluna colunas[] = {
        {"OBSERVACAO", 220, true, false}, {"NOME_ARQUIVO", 180, false, false}, {"ENVIAR_FORNECEDOR", 115, true, true},
        {"USUARIO", 80, false, false},    {"DATA", 75, false, false},
    };
    for (const Coluna &c : colunas) {
        ui::GridColumn column;
        column.fieldName = QString::fromLatin1(c.field);
        column.name = QStringLiteral("cxGrid5DBTableView1") + column.fieldName;
        column.width = c.width;
        column.readOnly = !c.editavel;
        column.checkBox = c.check;
        column.postOnCheck = c.check;
        if (c.check)
            column.alignment = Qt::AlignCenter;
        if (column.fieldName == QLatin1String("DATA"))
            column.displayFormat = QStringLiteral("dd/mm/yyyy");
        cxGrid5->addColumn(column);
    }
    cxGrid5->setReadOnly(false); // description and flag only: the other columns are read-only
    cxGrid5->setDataSource(&DS_Anexos);
    QTableView *view = cxGrid5->view();
    view->setTabKeyNavigation(true); // Tab goes from cell to cell; Enter is the form's
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch); // the description takes the rest

    // The screen's second shortcut menu: add, remove and open; no "modify".
    m_tela.Modifica1->setVisible(false);
    m_tela.Modifica1->setEnabled(false);
    VisualizaAnexo1 = m_tela.PopupMenu2->addAction(QString());
    VisualizaAnexo1->setObjectName(QStringLiteral("VisualizaAnexo1"));
    VisualizaAnexo1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_tela.Adiciona1, &QAction::triggered, this, ui::handler(this, &AnexosSolicitacao::B_AdicionaAnexoClick));
    connect(m_tela.Exclui1, &QAction::triggered, this, ui::handler(this, &AnexosSolicitacao::B_ExcluiAnexoClick));
    connect(VisualizaAnexo1, &QAction::triggered, this, ui::handler(this, &AnexosSolicitacao::B_VisualizaAnexoClick));
    cxGrid5->addActions({m_tela.Adiciona1, m_tela.Exclui1, VisualizaAnexo1});
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint &pos) { m_tela.PopupMenu2->popup(view->viewport()->mapToGlobal(pos)); });

    // The narrow tool panel at the right.
    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("PanelAnexos"));
    auto *botoes = new QVBoxLayout(painel);
    botoes->setContentsMargins(2, 0, 0, 0);
    botoes->setSpacing(2);
    auto botao = [&](const QString &name, const QIcon &picture) {
        auto *b = new ui::SpeedButton(name, painel);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setIcon(picture);
        b->setIconSize(QSize(18, 18));
        b->setFixedSize(28, 28);
        botoes->addWidget(b);
        return b;
    };
    B_AdicionaAnexo = botao(QStringLiteral("B_AdicionaAnexo"), iconeAdiciona());
    B_ExcluiAnexo = botao(QStringLiteral("B_ExcluiAnexo"), style()->standardIcon(QStyle::SP_TrashIcon));
    B_VisualizaAnexo = botao(QStringLiteral("B_VisualizaAnexo"), style()->standardIcon(QStyle::SP_DialogOpenButton));
    botoes->addStretch(1);
    connect(B_AdicionaAnexo, &QAbstractButton::clicked, this,
            ui::handler(this, &AnexosSolicitacao::B_AdicionaAnexoClick));
    connect(B_ExcluiAnexo, &QAbstractButton::clicked, this, ui::handler(this, &AnexosSolicitacao::B_ExcluiAnexoClick));
    connect(B_VisualizaAnexo, &QAbstractButton::clicked, this,
            ui::handler(this, &AnexosSolicitacao::B_VisualizaAnexoClick));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(cxGrid5, 1);
    layout->addWidget(painel);
}

void AnexosSolicitacao::retranslateUi()
{
    const char *const captions[] = {QT_TR_NOOP("Descrição"), QT_TR_NOOP("Nome Arquivo"),
                                    QT_TR_NOOP("Envia p/ Fornecedor"), QT_TR_NOOP("Usuário"), QT_TR_NOOP("Data")};
    for (int i = 0; i < int(std::size(captions)) && i < cxGrid5->columnCount(); ++i)
        cxGrid5->setColumnCaption(i, tr(captions[i]));
    B_AdicionaAnexo->setHint(tr("Adiciona Anexo"));
    B_ExcluiAnexo->setHint(tr("Exclui Anexo"));
    B_VisualizaAnexo->setHint(tr("Visualizar Anexo"));
    VisualizaAnexo1->setText(tr("Visualiza Anexo"));
}

void AnexosSolicitacao::leAntes(db::ReadAhead &adiante) const
{
    const ChaveSolicitacao chave = chaveDe(m_tela.MainTable);
    db::Query &q = adiante.add(requests::sql::anexos());
    q.paramByName(QStringLiteral("ano_solicitacao")).setValue(chave.ano);
    q.paramByName(QStringLiteral("numero_solicitacao")).setValue(chave.numero);
}

void AnexosSolicitacao::abreAnexos()
{
    const ChaveSolicitacao chave = chaveDe(m_tela.MainTable);
    Q_Anexos.close();
    Q_Anexos.paramByName(QStringLiteral("ano_solicitacao")).setValue(chave.ano);
    Q_Anexos.paramByName(QStringLiteral("numero_solicitacao")).setValue(chave.numero);
    Q_Anexos.open();
    // A file's description and name read whole, up to a limit.
    framework::colunasAoConteudo(*cxGrid5, 50 * fontMetrics().averageCharWidth());
}

void AnexosSolicitacao::postaPendente()
{
    if (Q_Anexos.state() == db::State::Edit)
        Q_Anexos.post();
    else if (Q_Anexos.state() == db::State::Insert)
        Q_Anexos.cancel(); // never a blank row
}

void AnexosSolicitacao::B_AdicionaAnexoClick()
{
    // A new or changed request is saved first, so that the file has a
    // request to belong to; a failing save asks for no file.
    if (editando(m_tela.MainTable)) {
        m_tela.TF_DetailGrid2::Grava();
        m_tela.Altera();
    }
    const QString caminho = escolheArquivo ? escolheArquivo() : QString();
    QVariant novo;
    try {
        // A blank name or a file that does not exist is no error.
        if (!caminho.trimmed().isEmpty() && QFileInfo::exists(caminho))
            novo = insereArquivo(caminho);
    } catch (...) {
        abreAnexos();
        throw;
    }
    abreAnexos();
    // The file just added is the current row, ready for its description
    // (with none added, the first); an empty list stays empty.
    if (!novo.isNull())
        Q_Anexos.locate(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS"), {novo});
    if (!Q_Anexos.isEmpty())
        Q_Anexos.edit();
}

QVariant AnexosSolicitacao::insereArquivo(const QString &caminho)
{
    const ChaveSolicitacao chave = chaveDe(m_tela.MainTable);
    db::TempQuery q;
    q->setSql(requests::sql::insereArquivoAnexo());
    // The content goes first, in slices, and the row with it in one
    // transaction: a file that cannot be read changes nothing.
    db::Transaction transacao(q->database(), db::Transaction::Policy::JoinOrStart);
    const qint64 conteudo = enviaConteudo(caminho);
    q->paramByName(QStringLiteral("anexo")).setAsInteger(conteudo);
    const double id = ProximoSequencial(QStringLiteral("VELTA_MAT.SQ_SOLICITACAO_COMPRA_ANEXOS"));
    q->paramByName(QStringLiteral("id_solicitacao_compra_anexos")).setAsFloat(id);
    q->paramByName(QStringLiteral("ano_solicitacao")).setValue(chave.ano);
    q->paramByName(QStringLiteral("numero_solicitacao")).setValue(chave.numero);
    q->paramByName(QStringLiteral("enviar_fornecedor")).setAsInteger(1);
    // The name as it will be written when the file is opened, here or on
    // another machine.
    QString nome = nome_anexo::limpo(QFileInfo(caminho).fileName());
    if (nome.isEmpty())
        nome = QStringLiteral("anexo");
    q->paramByName(QStringLiteral("nome_arquivo")).setAsString(nome);
    q->paramByName(QStringLiteral("usuario")).setAsString(RetornaUsuario());
    q->paramByName(QStringLiteral("data")).setAsDate(DataHoraServidor().date());
    q->execSql();
    db::TempQuery descarta;
    descarta->setSql(requests::sql::descartaConteudoAnexo());
    descarta->paramByName(QStringLiteral("anexo")).setAsInteger(conteudo);
    descarta->open();
    transacao.commit();
    return id;
}

qint64 AnexosSolicitacao::enviaConteudo(const QString &caminho)
{
    ArquivoEscolhido arquivo(caminho);
    // One slice in memory at a time, never the file.
    auto proxima = [&] {
        QByteArray fatia = arquivo.proxima(kFatia);
        if (fatia.isNull())
            fatia = QByteArray("", 0); // an empty file is empty content, not NULL
        return fatia;
    };
    db::TempQuery cria;
    cria->setSql(requests::sql::criaConteudoAnexo());
    cria->paramByName(QStringLiteral("fatia")).setAsBlob(proxima());
    cria->open();
    const qint64 conteudo = cria->field(0).asInteger();
    cria->close();
    db::TempQuery escreve;
    escreve->setSql(requests::sql::escreveConteudoAnexo());
    escreve->paramByName(QStringLiteral("anexo")).setAsInteger(conteudo);
    for (qint64 inicio = arquivo.lidos(); !arquivo.terminou(); inicio = arquivo.lidos()) {
        escreve->paramByName(QStringLiteral("fatia")).setAsBlob(proxima());
        escreve->paramByName(QStringLiteral("inicio")).setAsInteger(inicio);
        escreve->close();
        escreve->open();
    }
    escreve->close();
    // Only a file read whole, as it was when it was opened, is attached.
    arquivo.confereFim();
    return conteudo;
}

void AnexosSolicitacao::gravaAlteracoes(db::Query &query)
{
    // Written at once, not with the request. A failed write puts the list
    // back to what the table holds before the error is reported.
    try {
        query.applyUpdates();
        query.commitUpdates();
    } catch (...) {
        query.cancelUpdates();
        throw;
    }
}

void AnexosSolicitacao::Q_AnexosAfterPost(db::Query &query) { gravaAlteracoes(query); }

void AnexosSolicitacao::Q_AnexosAfterDelete(db::Query &query) { gravaAlteracoes(query); }

void AnexosSolicitacao::B_ExcluiAnexoClick()
{
    if (!Q_Anexos.isActive() || Q_Anexos.isEmpty()
        || Q_Anexos.fieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS")).isNull())
        return;
    if (ui::messageDlg(tr("Deseja excluir o arquivo?"), ui::MsgType::Confirmation, ui::MsgButtons::YesNo)
        != ui::MsgAnswer::Yes)
        return;
    if (Q_Anexos.state() == db::State::Edit)
        Q_Anexos.cancel(); // the row goes; a description typed into it goes with it
    Q_Anexos.deleteRecord();
}

void AnexosSolicitacao::B_VisualizaAnexoClick()
{
    const db::Field *nome = Q_Anexos.isActive() ? Q_Anexos.findField(QStringLiteral("NOME_ARQUIVO")) : nullptr;
    const QString arquivo = nomeSeguro(nome ? nome->asString() : QString());
    const QVariant id = Q_Anexos.fieldByName(QStringLiteral("ID_SOLICITACAO_COMPRA_ANEXOS")).value();

    if (!nome_anexo::abreSemPerguntar(arquivo) && !confirmaTipo(arquivo))
        return;

    const QDir pasta(pastaAnexos());
    const QString caminho = pasta.filePath(arquivo);
    if (QFileInfo(caminho).absolutePath() != pasta.absolutePath())
        throw db::Error(
            tr("O anexo \"%1\" seria gravado fora da pasta dos anexos: não é possível abri-lo.").arg(arquivo));
    if (!copiaConteudo(id, caminho))
        throw db::Error(tr("O arquivo \"%1\" não está mais anexado à solicitação.").arg(arquivo));
    abreNoSistema(QUrl::fromLocalFile(caminho));
}

bool AnexosSolicitacao::confirmaTipo(const QString &arquivo)
{
    const QString extensao = nome_anexo::extensao(arquivo);
    const QString tipo = extensao.isEmpty() ? tr("sem extensão") : tr("do tipo \".%1\"").arg(extensao);
    return ui::messageDlg(tr("O anexo \"%1\" é um arquivo %2, que não está entre os documentos abertos sem "
                             "pergunta (PDF, imagens, documentos de escritório e texto): ao ser aberto, ele pode "
                             "executar programas ou comandos.\n\nDeseja abri-lo mesmo assim?")
                              .arg(arquivo, tipo),
                          ui::MsgType::Warning, ui::MsgButtons::YesNo, ui::MsgAnswer::No)
        == ui::MsgAnswer::Yes;
}

QString AnexosSolicitacao::nomeSeguro(const QString &nomeArquivo)
{
    const QString nome = nome_anexo::limpo(nomeArquivo);
    if (nome.isEmpty())
        throw db::Error(
            tr("O anexo não tem um nome de arquivo válido (\"%1\"): não é possível abri-lo.").arg(nomeArquivo));
    return nome;
}

QString AnexosSolicitacao::pastaAnexos()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    // One folder per user of the machine, named after the user's number
    // where the file system keeps owners, and used only when it is a folder
    // of that user's own: the temporary folder may be shared.
    const uint usuario = donoDoQueCria(base);
    const bool temDono = usuario != kSemDono;
    const QString pasta = QDir(base).filePath(temDono ? QStringLiteral("solicitacao-anexos-%1").arg(usuario)
                                                      : QStringLiteral("solicitacao-anexos"));
    const QFileDevice::Permissions soDoUsuario
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!QDir().mkdir(pasta, soDoUsuario) && !QFileInfo(pasta).isSymLink() && !QFileInfo::exists(pasta))
        throw db::Error(tr("Não foi possível criar a pasta \"%1\".").arg(pasta));
    const QFileInfo info(pasta);
    if (info.isSymLink() || !info.isDir() || (temDono && info.ownerId() != usuario))
        throw db::Error(tr("A pasta \"%1\" não é uma pasta do usuário: os anexos não serão gravados nela.").arg(pasta));
    const QFileDevice::Permissions dosOutros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if ((info.permissions() & dosOutros) && !QFile::setPermissions(pasta, soDoUsuario))
        throw db::Error(tr("Não foi possível proteger a pasta \"%1\".").arg(pasta));
    return pasta;
}
