/*
 * Builds the white toolbar strip as a vertical stack of fixed-height parts with no margins or
 * spacing: a 5-pixel top panel, the 29-pixel row that holds the buttons, and a 3-pixel bevel line.
 * Buttons, gaps and rules are inserted into that row just before its trailing stretch, so they
 * pack from the left in the order they are added and any spare width stays at the right.
 * Separately, itemSegueBotao attaches a watcher to a button that keeps a menu action's enabled
 * state equal to whether the button is enabled and not hidden.
 */
#include "ToolbarStrip.h"

#include "platform/ui/FormSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace framework {

namespace {

// A named frame that paints its own background white; without autoFillBackground the palette's
// Window colour would not be drawn behind its children.
QFrame *whitePanel(const QString &name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel->setPalette(pal);
    return panel;
}

// Watches a button for the changes that decide whether a person can click
// it, and gives its menu item the same answer. Owned by the button.
class ItemDoBotao : public QObject {
public:
    // Parented to the button, so it is deleted with it. The first atualiza gives the item the
    // button's present state before any event arrives.
    ItemDoBotao(QAction *item, QAbstractButton *botao) : QObject(botao), m_item(item), m_botao(botao)
    {
        botao->installEventFilter(this);
        atualiza();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_botao) {
            const QEvent::Type t = event->type();
            // Enabling or disabling the button, and showing or hiding the button itself, are the
            // events that change the item's answer.
            if (t == QEvent::EnabledChange || t == QEvent::ShowToParent || t == QEvent::HideToParent)
                atualiza();
        }
        // The event is passed on and never consumed, so the button still handles it as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    void atualiza()
    {
        // The item is held through a QPointer: once the action is deleted the pointer reads null
        // and updates stop, even though the button lives on.
        if (m_item)
            m_item->setEnabled(m_botao->isEnabled() && !m_botao->isHidden());
    }

    QPointer<QAction> m_item;
    QAbstractButton *m_botao;
};

} // namespace

// The watcher is owned by the button through its parent, so nothing here needs to keep or delete
// it.
void itemSegueBotao(QAction *item, QAbstractButton *botao) { new ItemDoBotao(item, botao); }

ToolbarStrip::ToolbarStrip(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_ToolBar"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // 37 pixels is the sum of the three stacked parts: 5 for the top margin, 29 for the button row
    // and 3 for the bevel.
    setFixedHeight(37);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QFrame *top = whitePanel(QStringLiteral("Panel_TopToolBar"), this);
    top->setFixedHeight(5);
    column->addWidget(top);

    m_toolBar = whitePanel(QStringLiteral("ToolBar1"), this);
    m_toolBar->setFixedHeight(29);
    m_row = new QHBoxLayout(m_toolBar);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    // The stretch is the row's last item; every add method inserts at count() - 1, just before it,
    // which keeps the items packed to the left.
    m_row->addStretch(1);
    column->addWidget(m_toolBar);

    // The bottom line: a dark rule over a light one, as a lowered bevel.
    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFixedHeight(3);
    bevel->setStyleSheet(QStringLiteral(
        "#Bevel_Panel { background: white; border-top: 1px solid #a0a0a0; border-bottom: 1px solid #e8e8e8; }"));
    column->addWidget(bevel);
}

ui::SpeedButton *ToolbarStrip::addButton(const QString &name, const QString &caption, const QString &hint,
                                         ToolPicture picture, int width, int height)
{
    auto *button = new ui::SpeedButton(name, m_toolBar);
    button->setText(caption);
    button->setHint(hint);
    // Picture and caption share the button's 26 pixels: a small picture and
    // no padding keep the caption whole.
    button->setIconSize(QSize(12, 12));
    button->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"));
    if (picture == ToolPicture::None) {
        button->setIcon(QIcon());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // The designed height; the designed width at least, wider where the
    // caption in the current language and font needs it.
    button->setFixedHeight(height);
    // With a Fixed policy the layout uses the size hint, raised to this minimum: a caption needing
    // 80 pixels gives an 80-pixel button, and one needing 50 still gets the designed 65.
    button->setMinimumWidth(width);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Gives the button its designed geometry before the layout first places it.
    button->resize(width, height);
    m_row->insertWidget(m_row->count() - 1, button, 0, Qt::AlignVCenter);
    return button;
}

QWidget *ToolbarStrip::addSeparator(const QString &name, int width)
{
    auto *gap = new QWidget(m_toolBar);
    gap->setObjectName(name);
    gap->setFixedWidth(width);
    m_row->insertWidget(m_row->count() - 1, gap);
    return gap;
}

QWidget *ToolbarStrip::addDivider(const QString &name)
{
    auto *holder = new QWidget(m_toolBar);
    holder->setObjectName(name);
    // Eight pixels less 3 of margin on each side leave 2 for the rule; the 4-pixel top and bottom
    // margins keep it shorter than the row.
    holder->setFixedWidth(8);
    auto *lay = new QHBoxLayout(holder);
    lay->setContentsMargins(3, 4, 3, 4);
    auto *rule = new QFrame(holder);
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);
    lay->addWidget(rule);
    m_row->insertWidget(m_row->count() - 1, holder);
    return holder;
}

} // namespace framework
