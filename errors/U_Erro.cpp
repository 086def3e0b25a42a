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
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRegularExpression>

TF_Erro *F_Erro = nullptr;

namespace {

const QColor kNavy(0, 0, 128);

// The dialog's background: a white sheet with a navy title band and a soft
// column behind the picture, framed by a thin border (the dialog has none).
class Fundo : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        p.fillRect(r, Qt::white);

        QLinearGradient band(0, 0, r.width(), 0);
        band.setColorAt(0, QColor(10, 36, 106));
        band.setColorAt(1, QColor(58, 110, 165));
        p.fillRect(QRectF(0, 0, r.width(), 52), band);
        p.setPen(Qt::white);
        QFont f = font();
        f.setPointSizeF(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(20, 0, r.width() - 40, 52), Qt::AlignVCenter | Qt::AlignLeft, window()->windowTitle());

        QLinearGradient column(0, 52, 0, r.height());
        column.setColorAt(0, QColor(236, 241, 250));
        column.setColorAt(1, QColor(250, 251, 254));
        p.fillRect(QRectF(0, 52, 140, r.height() - 52), column);
        p.setPen(QPen(QColor(210, 218, 235), 1));
        p.drawLine(QPointF(140.5, 52), QPointF(140.5, r.height()));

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
    setFixedSize(479, 208);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = new Fundo(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);

    Image2 = new Aviso(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(44, 71, 53, 57);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette memo = Memo1->palette();
    memo.setColor(QPalette::Text, kNavy);
    memo.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memo);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new ui::SpeedButton(QStringLiteral("SpeedButton1"), this);
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setIcon(QIcon());
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setFixedSize(100, 25);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(
        QStringLiteral("QToolButton { color: #000080; font-weight: bold; border: 1px solid #0a246a; border-radius: 3px;"
                       " background: #f3f6fc; }"
                       "QToolButton:hover { background: #e1e9f8; }"
                       "QToolButton:pressed { background: #cdd9f2; }"));
    connect(SpeedButton1, &QAbstractButton::clicked, this, ui::handler(this, &TF_Erro::SpeedButton1Click));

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

void TF_Erro::mostraMensagem(const QString &raw, const QString &tecnica, bool traduz)
{
    sMensagemTecnica = tecnica;
    setMensagem(semDetalheTecnico(traduz ? mensagemErro(raw) : raw));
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
