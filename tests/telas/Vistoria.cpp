/*
 * Inspects a window as it is drawn and reports visual problems as readable strings. It reports
 * texts needing more room than the style gives them, a window larger than kMesa on screen,
 * read-only or disabled entries painted like editable ones, and entries with no frame line on the
 * left or top. Text checks ask the widget's QStyle for the rectangle it draws content into and
 * compare it with the font metrics of the text. Colour checks grab pixels and take the most
 * frequent colour inside a border. Each finding names the widget, as "objectName: text" or with
 * sizes.
 */
#include "Vistoria.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <cmath>
#include <memory>

namespace vistoria {

namespace {

// The widget's object name, or its class and its parent's name.
QString nomeDe(const QWidget *w)
{
    // An unnamed QLineEdit inside a widget named "cadastro" becomes "QLineEdit em cadastro"; "?"
    // is used when no ancestor is named.
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QWidget *p = w->parentWidget();
    while (p && p->objectName().isEmpty())
        p = p->parentWidget();
    return QStringLiteral("%1 em %2")
        .arg(QLatin1String(w->metaObject()->className()), p ? p->objectName() : QStringLiteral("?"));
}

QString tam(QSize s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); }

QString achado(const QWidget *w, const QString &texto, QSize precisa, QSize tem)
{
    return QStringLiteral("%1: \"%2\" precisa de %3 px, tem %4 px").arg(nomeDe(w), texto, tam(precisa), tam(tem));
}

// Both dimensions must fit.
bool cabe(QSize precisa, QSize tem) { return precisa.width() <= tem.width() && precisa.height() <= tem.height(); }

// The size a label's text takes, laid out as the label lays it out: on one
// line per line break, or wrapped at the room's width.
QSize tamanhoDoRotulo(const QLabel *l, const QRect &sala)
{
    const QString texto = l->text();
    // AutoText counts as rich when Qt::mightBeRichText says so.
    const bool rico
        = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto));
    if (rico) {
        // A zero document margin leaves only the text's own size; idealWidth is the widest line.
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(texto);
        if (l->wordWrap()) {
            doc.setTextWidth(sala.width());
            return QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
        }
        return QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
    }
    // Without a buddy the label shows '&' as it is; with one it underlines.
    const int mnemonico = l->buddy() ? Qt::TextShowMnemonic : 0;
    if (l->wordWrap())
        return l->fontMetrics()
            .boundingRect(QRect(0, 0, sala.width(), 1 << 20), Qt::TextWordWrap | mnemonico, texto)
            .size();
    // Unwrapped text takes one line per line break.
    return l->fontMetrics().size(mnemonico, texto);
}

void rotulo(const QLabel *l, QStringList &cortados)
{
    // Empty and pixmap labels have no text to cut.
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return;
    const int m = l->margin();
    // The margin is taken off every side of the contents rectangle.
    QRect sala = l->contentsRect().adjusted(m, m, -m, -m);
    int recuo = l->indent();
    // A framed label with a negative indent is given an indent of half the width of 'x'.
    if (recuo < 0 && l->frameWidth() > 0)
        recuo = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (recuo > 0) {
        const Qt::Alignment a = l->alignment();
        // The indent shrinks only the axis along which the text is aligned to an edge.
        if (a & (Qt::AlignLeft | Qt::AlignRight))
            sala.setWidth(sala.width() - recuo);
        if (a & (Qt::AlignTop | Qt::AlignBottom))
            sala.setHeight(sala.height() - recuo);
    }
    // Vertically the text is cut by the widget's edge, not by its margins.
    const QSize tem(sala.width(), l->height());
    // The height available is the label's full height, since only its edge cuts the text
    // vertically.
    const QSize precisa = tamanhoDoRotulo(l, sala);
    if (!cabe(precisa, tem))
        cortados << achado(l, l->text(), precisa, tem);
}

QStyleOptionButton opcaoDoBotao(const QAbstractButton *b)
{
    QStyleOptionButton o;
    // The option is filled as the button paints itself, so subElementRect returns the rectangle
    // actually drawn into.
    o.initFrom(b);
    o.text = b->text();
    o.icon = b->icon();
    o.iconSize = b->iconSize();
    if (const auto *p = qobject_cast<const QPushButton *>(b)) {
        if (p->isFlat())
            o.features |= QStyleOptionButton::Flat;
        if (p->menu())
            o.features |= QStyleOptionButton::HasMenu;
        // A default or auto-default button gets the feature, and styles reserve room for that
        // frame.
        if (p->isDefault() || p->autoDefault())
            o.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->isDefault())
            o.features |= QStyleOptionButton::DefaultButton;
    }
    return o;
}

// Text and icon side by side, as the styles draw a button's label.
QSize textoEIcone(const QAbstractButton *b, const QString &texto, bool icone)
{
    // With TextShowMnemonic, '&' is measured as an underline rather than a glyph; the icon adds a
    // 4 px gap.
    QSize s = b->fontMetrics().size(Qt::TextShowMnemonic, texto);
    if (icone && !b->icon().isNull())
        s = QSize(s.width() + b->iconSize().width() + 4, std::max(s.height(), b->iconSize().height()));
    return s;
}

void botao(const QAbstractButton *b, QStringList &cortados)
{
    const QString texto = b->text();
    if (texto.isEmpty())
        return;
    QStyle *st = b->style();
    const QStyleOptionButton o = opcaoDoBotao(b);
    QRect sala;
    QSize precisa;
    // The contents rectangle of a check box or radio button excludes its indicator.
    if (qobject_cast<const QCheckBox *>(b)) {
        sala = st->subElementRect(QStyle::SE_CheckBoxContents, &o, b);
        precisa = textoEIcone(b, texto, true);
    } else if (qobject_cast<const QRadioButton *>(b)) {
        sala = st->subElementRect(QStyle::SE_RadioButtonContents, &o, b);
        precisa = textoEIcone(b, texto, true);
    } else if (const auto *t = qobject_cast<const QToolButton *>(b)) {
        Qt::ToolButtonStyle estilo = t->toolButtonStyle();
        // FollowStyle is resolved through the style's hint.
        if (estilo == Qt::ToolButtonFollowStyle)
            estilo = Qt::ToolButtonStyle(st->styleHint(QStyle::SH_ToolButtonStyle, nullptr, t));
        // An icon-only button that has an icon shows no text; without an icon its text shows and
        // is checked.
        if (estilo == Qt::ToolButtonIconOnly && !t->icon().isNull())
            return;
        // The frame width is taken off each side.
        const int moldura = st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
        sala = t->rect().adjusted(moldura, moldura, -moldura, -moldura);
        // A split menu button loses the indicator's width.
        if (t->popupMode() == QToolButton::MenuButtonPopup)
            sala.setWidth(sala.width() - st->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, t));
        const QSize letras = t->fontMetrics().size(Qt::TextShowMnemonic, texto);
        // Under the icon, the widths are maxed and the heights added: text 50x14 with a 32x32 icon
        // needs 50x46. Beside the icon, the widths are added with a 4 px gap.
        if (t->icon().isNull() || estilo == Qt::ToolButtonTextOnly)
            precisa = letras;
        else if (estilo == Qt::ToolButtonTextUnderIcon)
            precisa = QSize(std::max(letras.width(), t->iconSize().width()), letras.height() + t->iconSize().height());
        else
            precisa
                = QSize(letras.width() + t->iconSize().width() + 4, std::max(letras.height(), t->iconSize().height()));
    } else {
        // A push button's menu indicator takes width from its contents.
        sala = st->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        if (o.features & QStyleOptionButton::HasMenu)
            sala.setWidth(sala.width() - st->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, b));
        precisa = textoEIcone(b, texto, true);
    }
    // Vertically the text is cut by the button's edge.
    const QSize tem(sala.width(), b->height());
    if (!cabe(precisa, tem))
        cortados << achado(b, texto, precisa, tem);
}

void grupo(const QGroupBox *g, QStringList &cortados)
{
    if (g->title().isEmpty())
        return;
    // The option is built as QGroupBox paints itself, so subControlRect places the title where it
    // is drawn.
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.midLineWidth = 0;
    o.textAlignment = g->alignment();
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        o.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        o.features |= QStyleOptionFrame::Flat;
    // For a checkable box, the title rectangle grows to include the check box.
    QRect titulo = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    if (g->isCheckable())
        titulo |= g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxCheckBox, g);
    // Reported when the title is not wholly inside the box; the size shown is the visible part.
    if (!g->rect().contains(titulo))
        cortados << achado(g, g->title(), titulo.size(), g->rect().intersected(titulo).size());
}

void abas(const QTabBar *barra, QStringList &cortados)
{
    for (int i = 0; i < barra->count(); ++i) {
        // Hidden tabs are skipped.
        if (!barra->isTabVisible(i))
            continue;
        const QString texto = barra->tabText(i);
        const QRect aba = barra->tabRect(i);
        const QSize letras = barra->fontMetrics().size(Qt::TextShowMnemonic, texto);
        // A tab reaching past the bar's edge is reported with its visible part, and its text is
        // not measured.
        if (!barra->rect().contains(aba)) {
            cortados << achado(barra, texto, aba.size(), barra->rect().intersected(aba).size());
            continue;
        }
        QStyleOptionTab o;
        o.initFrom(barra);
        o.rect = aba;
        o.text = texto;
        o.icon = barra->tabIcon(i);
        o.iconSize = barra->iconSize();
        o.shape = barra->shape();
        o.documentMode = barra->documentMode();
        // The side buttons' sizes let the style subtract their room from the text rectangle.
        if (QWidget *esq = barra->tabButton(i, QTabBar::LeftSide))
            o.leftButtonSize = esq->size();
        if (QWidget *dir = barra->tabButton(i, QTabBar::RightSide))
            o.rightButtonSize = dir->size();
        const QRect sala = barra->style()->subElementRect(QStyle::SE_TabBarTabText, &o, barra);
        // Tabs with empty text are skipped, and the height compared is the tab's full height.
        if (!texto.isEmpty() && !cabe(letras, QSize(sala.width(), aba.height())))
            cortados << achado(barra, texto, letras, sala.size());
    }
}

// The colour most of a widget's picture is painted with, inside its border
// (its text and frame take a small part of it).
QRgb corDoMiolo(const QImage &img)
{
    // The border is 4 logical px scaled by the device pixel ratio, so at ratio 1.5 six pixels per
    // side are ignored.
    const int borda = int(std::ceil(4 * img.devicePixelRatio()));
    QHash<QRgb, int> contagem;
    for (int y = borda; y < img.height() - borda; ++y)
        for (int x = borda; x < img.width() - borda; ++x)
            ++contagem[img.pixel(x, y)];
    // The most frequent colour wins; an image no larger than twice the border counts no pixels.
    QRgb melhor = 0;
    int vezes = -1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > vezes) {
            melhor = it.key();
            vezes = it.value();
        }
    return melhor;
}

QRgb fundoDe(QWidget *w) { return corDoMiolo(w->grab().toImage()); }

// An editable entry of the same kind put where the widget is: what a
// person knows as "I can type here".
QRgb fundoEditavel(QWidget *w)
{
    // A temporary sibling with the same font and geometry, destroyed on return.
    std::unique_ptr<QWidget> modelo;
    if (qobject_cast<QPlainTextEdit *>(w))
        modelo = std::make_unique<QPlainTextEdit>(w->parentWidget());
    else if (qobject_cast<QComboBox *>(w)) {
        auto *c = new QComboBox(w->parentWidget());
        c->setEditable(true);
        modelo.reset(c);
    } else
        modelo = std::make_unique<QLineEdit>(w->parentWidget());
    modelo->setFont(w->font());
    modelo->setGeometry(w->geometry());
    // Style and stylesheet are applied before grabbing, so the colours match what a shown widget
    // would get.
    modelo->ensurePolished();
    return fundoDe(modelo.get());
}

bool naoEditavel(const QWidget *w)
{
    // A disabled widget counts as not editable, whatever its kind.
    if (!w->isEnabled())
        return true;
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly();
    if (const auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return m->isReadOnly();
    // An enabled combo box is never reported here.
    return false;
}

// An entry box a person sees: a line entry with its frame (not the one
// inside a combo or spin box), a framed text area, an editable combo box.
bool ehEntrada(const QWidget *w)
{
    // Line edits inside combo and spin boxes are left out, because the outer widget draws the box
    // a person sees.
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->hasFrame() && !qobject_cast<const QComboBox *>(w->parentWidget())
            && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    if (const auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return m->frameShape() != QFrame::NoFrame;
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    return false;
}

} // namespace

QStringList textosCortados(QWidget *janela)
{
    QStringList cortados;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        // Hidden widgets and those belonging to child windows, such as dialogs parented to it, are
        // skipped.
        if (!w->isVisibleTo(janela) || w->window() != janela)
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            rotulo(l, cortados);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            botao(b, cortados);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            grupo(g, cortados);
        else if (auto *t = qobject_cast<QTabBar *>(w))
            abas(t, cortados);
    }
    return cortados;
}

QString tamanhoDemais(QWidget *janela)
{
    const qreal escala = janela->devicePixelRatioF();
    const QSize logico = janela->frameGeometry().size();
    // The frame size includes the window decorations and is rounded up to device pixels: 1000x700
    // at 1.25 becomes 1250x875.
    const QSize tela(int(std::ceil(logico.width() * escala)), int(std::ceil(logico.height() * escala)));
    // Returns an empty string when the window fits.
    if (tela.width() <= kMesa.width() && tela.height() <= kMesa.height())
        return {};
    return QStringLiteral("a janela abre com %1 px na tela (%2 lógicos x %3), mais que %4")
        .arg(tam(tela), tam(logico))
        .arg(escala)
        .arg(tam(kMesa));
}

QStringList parecemEditaveis(QWidget *janela)
{
    QStringList achados;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        // Only entries that are read-only or disabled are compared.
        if (!w->isVisibleTo(janela) || w->window() != janela || !ehEntrada(w) || !naoEditavel(w))
            continue;
        const QRgb fundo = fundoDe(w);
        // Exact colour equality with the model entry's interior.
        if (fundo == fundoEditavel(w))
            achados << QStringLiteral("%1: %2, fundo %3 como o de uma entrada editável (%4 px)")
                           .arg(nomeDe(w),
                                w->isEnabled() ? QStringLiteral("somente leitura") : QStringLiteral("desabilitada"),
                                QColor(fundo).name(), tam(w->size()));
    }
    return achados;
}

QStringList semMoldura(QWidget *janela)
{
    // Read from the window's own picture: a widget grabbed alone is drawn at
    // whole pixels, where its lines never vanish.
    const QImage tela = janela->grab().toImage();
    const qreal dpr = tela.devicePixelRatio();
    QStringList achados;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela) || w->window() != janela || !ehEntrada(w))
            continue;
        // The origin is floored and the size ceiled in device pixels, so partly covered pixels are
        // included.
        const QPointF origem = QPointF(w->mapTo(janela, QPoint(0, 0))) * dpr;
        const QRect onde(QPoint(int(std::floor(origem.x())), int(std::floor(origem.y()))),
                         QSize(int(std::ceil(w->width() * dpr)), int(std::ceil(w->height() * dpr))));
        QImage img = tela.copy(onde);
        img.setDevicePixelRatio(dpr);
        const QRgb fundo = corDoMiolo(img);
        // Scans the first 2 logical px from the left edge at mid height and from the top edge at
        // mid width, so 4 pixels at ratio 2. Any pixel differing from the interior colour counts
        // as a frame line.
        const int faixa = int(std::ceil(2 * dpr));
        bool esquerda = false, topo = false;
        for (int i = 0; i < faixa; ++i) {
            esquerda = esquerda || img.pixel(i, img.height() / 2) != fundo;
            topo = topo || img.pixel(img.width() / 2, i) != fundo;
        }
        // When both sides lack a line, only the left one is named.
        if (!esquerda || !topo)
            achados << QStringLiteral("%1: sem moldura %2 (%3 px)")
                           .arg(nomeDe(w), !esquerda ? QStringLiteral("à esquerda") : QStringLiteral("em cima"),
                                tam(w->size()));
    }
    return achados;
}

} // namespace vistoria
