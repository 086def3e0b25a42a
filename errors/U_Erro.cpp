#include "U_Erro.h"

#include "ErroSql.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Errors.h"
#include "platform/db/TempQuery.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSizeGrip>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

TF_Erro *F_Erro = nullptr;

namespace {

const QColor kNavy(0, 0, 128);

// The dialog's proportions: the title band's height and the width of the
// column behind the picture.
constexpr int kBanda = 52;
constexpr int kColuna = 140;

// The dialog's background: a white sheet with a navy title band and a soft
// column behind the picture, framed by a thin border (the dialog has none).
// It holds the dialog's layout, so the band and the column stay under what
// they frame at any size.
class Fundo : public QWidget {
public:
    using QWidget::QWidget;

    // The band is tall enough for the title in its font.
    int altura() const { return std::max(kBanda, QFontMetrics(fonteTitulo()).height() + 24); }

protected:
    QFont fonteTitulo() const
    {
        QFont f = font();
        f.setPointSizeF(11);
        f.setBold(true);
        return f;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        const double banda = altura();
        p.fillRect(r, Qt::white);

        QLinearGradient band(0, 0, r.width(), 0);
        band.setColorAt(0, QColor(10, 36, 106));
        band.setColorAt(1, QColor(58, 110, 165));
        p.fillRect(QRectF(0, 0, r.width(), banda), band);
        p.setPen(Qt::white);
        p.setFont(fonteTitulo());
        p.drawText(QRectF(20, 0, r.width() - 40, banda), Qt::AlignVCenter | Qt::AlignLeft, window()->windowTitle());

        QLinearGradient column(0, banda, 0, r.height());
        column.setColorAt(0, QColor(236, 241, 250));
        column.setColorAt(1, QColor(250, 251, 254));
        p.fillRect(QRectF(0, banda, kColuna, r.height() - banda), column);
        p.setPen(QPen(QColor(210, 218, 235), 1));
        p.drawLine(QPointF(kColuna + 0.5, banda), QPointF(kColuna + 0.5, r.height()));

        p.setPen(QPen(QColor(10, 36, 106), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// The warning picture: a yellow triangle with an exclamation mark.
class Aviso : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width(), h = height();
        QPainterPath triangle;
        triangle.moveTo(w / 2, 4);
        triangle.lineTo(w - 3, h - 6);
        triangle.lineTo(3, h - 6);
        triangle.closeSubpath();
        QLinearGradient fill(0, 0, 0, h);
        fill.setColorAt(0, QColor(255, 222, 89));
        fill.setColorAt(1, QColor(240, 170, 20));
        p.setPen(QPen(QColor(170, 110, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(fill);
        p.drawPath(triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 40, 0));
        p.drawRoundedRect(QRectF(w / 2 - 3, h * 0.30, 6, h * 0.34), 3, 3);
        p.drawEllipse(QPointF(w / 2, h * 0.76), 3.4, 3.4);
    }
};

} // namespace

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *fundo = new Fundo(this);
    Image1 = fundo;
    Image1->setObjectName(QStringLiteral("Image1"));
    auto *inteiro = new QVBoxLayout(this);
    inteiro->setContentsMargins(0, 0, 0, 0);
    inteiro->addWidget(Image1);

    Image2 = new Aviso(Image1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(53, 57);

    Memo1 = new QPlainTextEdit(Image1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMinimumSize(305, 90);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Text, kNavy);
    memo.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memo);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new ui::SpeedButton(QStringLiteral("SpeedButton1"), Image1);
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setIcon(QIcon());
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton1->setMinimumSize(100, 25);
    SpeedButton1->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(
        QStringLiteral("QToolButton { color: #000080; font-weight: bold; border: 1px solid #0a246a; border-radius: 3px;"
                       " background: #f3f6fc; }"
                       "QToolButton:hover { background: #e1e9f8; }"
                       "QToolButton:pressed { background: #cdd9f2; }"));
    connect(SpeedButton1, &QAbstractButton::clicked, this, ui::handler(this, &TF_Erro::SpeedButton1Click));

    // The picture in the middle of its column, the message beside it growing
    // with the window, the button under the message, and the grip in the
    // corner (the dialog has no frame to drag).
    auto *grade = new QGridLayout(Image1);
    grade->setContentsMargins(0, fundo->altura() + 19, 0, 0);
    grade->setSpacing(0);
    grade->setColumnMinimumWidth(0, kColuna);
    grade->addWidget(Image2, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
    grade->setColumnMinimumWidth(1, 19);
    grade->addWidget(Memo1, 0, 2);
    grade->setColumnStretch(2, 1);
    grade->setColumnMinimumWidth(3, 15);
    grade->setRowStretch(0, 1);
    grade->setRowMinimumHeight(1, 8 + 25);
    grade->addWidget(SpeedButton1, 1, 2, Qt::AlignHCenter | Qt::AlignBottom);
    auto *canto = new QSizeGrip(Image1);
    canto->setObjectName(QStringLiteral("SizeGrip1"));
    grade->setRowMinimumHeight(2, 14);
    grade->addWidget(canto, 1, 2, 2, 2, Qt::AlignRight | Qt::AlignBottom);
    resize(479, 208);

    PopupMenu1 = new QMenu(Memo1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    connect(Copiarinformaestcnicas1, &QAction::triggered, this,
            ui::handler(this, &TF_Erro::Copiarinformaestcnicas1Click));
    // Enter while the memo has the focus closes the dialog.
    Fechar1 = ui::addMenuItem(PopupMenu1, QStringLiteral("Fechar1"), QStringLiteral("Fechar"),
                              QKeySequence(Qt::Key_Return), SpeedButton1);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(pos)); });
    Memo1->setFocus();
}

QString TF_Erro::textoDoErro(const std::exception &e)
{
    if (const auto *dbe = dynamic_cast<const db::Error *>(&e))
        return dbe->message();
    return QString::fromUtf8(e.what());
}

QString TF_Erro::mensagemErro(const QString &raw)
{
    try {
        db::TempQuery q;
        q->setSql(erro_sql::mensagemErro());
        q->paramByName(QStringLiteral("1")).setAsString(raw);
        q->open();
        return q->fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const std::exception &) {
        // No translation without the database: the raw text says the most.
        return raw;
    }
}

namespace {

bool conexaoPerdida(const std::exception &e)
{
    const auto *dbe = dynamic_cast<const db::DatabaseError *>(&e);
    return dbe && dbe->connectionLost();
}

} // namespace

void TF_Erro::Translate(const std::exception &e)
{
    if (dynamic_cast<const Abort *>(&e))
        return;
    const QString raw = textoDoErro(e);
    if (ehContabilizacao(raw))
        trataContabilizacao();
    else
        mostraMensagem(raw, textoTecnico(e, raw), !conexaoPerdida(e));
}

bool TF_Erro::ehContabilizacao(const QString &raw)
{
    // The posting code raises its error with the marker first; the client
    // puts the severity ("ERROR:  ") and an Oracle-style code may stand
    // before it. Anywhere else (the row of a failed statement, a name, a
    // note the person typed) it is only text.
    static const QRegularExpression marca(
        QStringLiteral("^[ \\t]*(?:(?:ERROR|ERRO|FATAL|PANIC|ORA-[0-9]{5}):[ \\t]*)*CTB_ONLINE(?![A-Za-z0-9_])"));
    return marca.match(raw).hasMatch();
}

QString TF_Erro::textoTecnico(const std::exception &e, const QString &raw)
{
    const auto *dbe = dynamic_cast<const db::DatabaseError *>(&e);
    if (!dbe || dbe->serverText().isEmpty())
        return raw;
    return raw + QLatin1Char('\n') + dbe->serverText();
}

QString TF_Erro::semDetalheTecnico(const QString &mensagem)
{
    // The server's words, in English or in Portuguese.
    static const QRegularExpression severidade(QStringLiteral("^\\s*(ERROR|ERRO|FATAL|PANIC):\\s*"));
    static const QRegularExpression tecnica(
        QStringLiteral("^\\s*(DETAIL|DETALHE|HINT|DICA|QUERY|INTERNAL QUERY|CONTEXT|CONTEXTO|LOCATION|STATEMENT|"
                       "LINE \\d+|LINHA \\d+|CHARACTER \\d+):"));
    static const QRegularExpression circunflexo(QStringLiteral("^\\s*\\^\\s*$"));
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas;
    for (const QString &linha : mensagem.split(quebra)) {
        // Everything from the first technical line on is the tail.
        if (tecnica.match(linha).hasMatch() || circunflexo.match(linha).hasMatch())
            break;
        linhas << linha;
    }
    while (!linhas.isEmpty() && linhas.constLast().trimmed().isEmpty())
        linhas.removeLast();
    if (!linhas.isEmpty())
        linhas.first().remove(severidade);
    const QString texto = linhas.join(QLatin1Char('\n'));
    return texto.trimmed().isEmpty() ? mensagem : texto;
}

void TF_Erro::setMensagem(const QString &text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A final line break ends the last line; it adds no empty line.
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    Memo1->setPlainText(normal);
}

void TF_Erro::ajustaAoTexto()
{
    // The usual size, taller for a message that needs it, up to two thirds
    // of the screen (the memo scrolls beyond that).
    resize(479, 208);
    // Laid out now, before the window shows: the memo's room is measured.
    ensurePolished();
    layout()->activate();
    Image1->layout()->activate();
    // The memo's own width: its viewport follows only once it is shown.
    const int largura = Memo1->width() - 2 * Memo1->frameWidth() - 2 * int(Memo1->document()->documentMargin());
    // The lines the message takes at that width, as the memo breaks them.
    int linhas = 0;
    for (const QString &paragrafo : Memo1->toPlainText().split(QLatin1Char('\n'))) {
        QTextLayout texto(paragrafo, Memo1->font());
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        texto.setTextOption(opcao);
        texto.beginLayout();
        for (QTextLine l = texto.createLine(); l.isValid(); l = texto.createLine()) {
            l.setLineWidth(std::max(largura, 50));
            ++linhas;
        }
        texto.endLayout();
    }
    const int precisa = linhas * (Memo1->fontMetrics().lineSpacing() + 1) + 2 * int(Memo1->document()->documentMargin())
        + 2 * Memo1->frameWidth();
    const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const int limite = tela ? tela->availableGeometry().height() * 2 / 3 : 480;
    const int extra = std::max(0, precisa - Memo1->height());
    if (extra > 0)
        resize(width(), std::min(height() + extra, std::max(limite, height())));
}

void TF_Erro::mostraMensagem(const QString &raw, const QString &tecnica, bool traduz)
{
    sMensagemTecnica = tecnica;
    setMensagem(semDetalheTecnico(traduz ? mensagemErro(raw) : raw));
    ajustaAoTexto();
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->setFocus();
    exec();
}

void TF_Erro::trataContabilizacao()
{
    {
        db::TempQuery grava;
        grava->setSql(erro_sql::gravaInconsistencia());
        grava->execSql();
    }
    std::exception_ptr falha;
    {
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia, void (*)(QObject *)> lista(
            nullptr, [](QObject *o) { o->deleteLater(); });
        try {
            lista.reset(new TF_ProcessarContabilizacaoInconsistencia());
            lista->Q_Inconsistencia.close();
            lista->Q_Inconsistencia.open();
            if (!lista->Q_Inconsistencia.isEmpty())
                lista->exec();
        } catch (...) {
            falha = std::current_exception();
        }
    }
    // The stored inconsistencies go in every case.
    db::TempQuery zera;
    zera->setSql(erro_sql::zeraInconsistencias());
    zera->execSql();
    if (falha)
        std::rethrow_exception(falha);
}

void TF_Erro::SpeedButton1Click() { accept(); }

QString TF_Erro::informacoesTecnicas() const
{
    // The memo's whole text: each of its lines ends with a line break.
    QString memo;
    const QString shown = Memo1->toPlainText();
    if (!shown.isEmpty())
        for (const QString &linha : shown.split(QLatin1Char('\n')))
            memo += linha + QStringLiteral("\r\n");
    const QStringList entradas{QStringLiteral("****** Mensagem Exibida ******"), memo, QString(),
                               QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString texto;
    for (const QString &entrada : entradas)
        texto += entrada + QStringLiteral("\r\n");
    return texto;
}

void TF_Erro::Copiarinformaestcnicas1Click() { QApplication::clipboard()->setText(informacoesTecnicas()); }
