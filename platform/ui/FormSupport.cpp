#include "FormSupport.h"

#include "DBGrid.h"
#include "DataControls.h"
#include "ToolbarIcons.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace ui {

namespace {

// The window's key preview: sees the keys of the focused control of its
// window before the control does.
class FormKeys : public QObject {
public:
    FormKeys(QWidget *window, QAbstractButton *exitButton, bool enterAsTab)
        : QObject(window), m_window(window), m_exit(exitButton), m_enterAsTab(enterAsTab)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // Only the first delivery, to the focused control of this window.
        if (!w || w != QApplication::focusWidget() || w->window() != m_window)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier)
            return false;
        if (key->key() == Qt::Key_Escape && m_exit) {
            if (inCellEditor(w))
                return false; // Escape ends the cell edit, not the window
            if (m_exit->isEnabled())
                m_exit->click();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_enterAsTab)
            return enter(w);
        return false;
    }

private:
    static DBGrid *gridOf(QWidget *w)
    {
        for (QWidget *p = w; p; p = p->parentWidget())
            if (auto *g = qobject_cast<DBGrid *>(p))
                return g;
        return nullptr;
    }

    static bool inCellEditor(QWidget *w)
    {
        const DBGrid *grid = gridOf(w);
        return grid && w != grid->view();
    }

    bool enter(QWidget *w)
    {
        if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
            return false; // a new line
        if (DBGrid *grid = gridOf(w)) {
            if (inCellEditor(w))
                return false; // the cell editor takes Enter (ends the edit)
            grid->focusNextColumn();
            return true;
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &tab);
        return true;
    }

    QWidget *m_window;
    QPointer<QAbstractButton> m_exit;
    bool m_enterAsTab;
};

QString textoPesquisar() { return QCoreApplication::translate("FormSupport", "Pesquisar"); }

} // namespace

void installFormKeys(QWidget *window, QAbstractButton *exitButton, bool enterAsTab)
{
    qApp->installEventFilter(new FormKeys(window, exitButton, enterAsTab));
}

void nomeiaPeloRotulo(QLabel *rotulo, QWidget *entrada)
{
    rotulo->setBuddy(entrada);
    QString nome = rotulo->text();
    nome.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QChar(1), QLatin1Char('&'));
    nome = nome.trimmed();
    if (nome.endsWith(QLatin1Char(':')))
        nome.chop(1);
    nome = nome.trimmed();
    entrada->setAccessibleName(nome);
    // The entry's lookup button reads as what it looks up.
    if (const auto *edit = qobject_cast<const DBEdit *>(entrada); edit && edit->lookupButton()) {
        QAbstractButton *botao = edit->lookupButton();
        const QString pesquisa
            = nome.isEmpty() ? textoPesquisar() : QCoreApplication::translate("FormSupport", "Pesquisar %1").arg(nome);
        botao->setAccessibleName(pesquisa);
        botao->setToolTip(pesquisa);
    }
}

SpeedButton *lookupButton(const QString &name, QWidget *parent)
{
    auto *b = new SpeedButton(name, parent);
    b->setText(QStringLiteral("..."));
    // Until the entry's label names it (nomeiaPeloRotulo).
    b->setAccessibleName(textoPesquisar());
    b->setToolTip(textoPesquisar());
    b->setFixedSize(23, 22);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

SpeedButton::SpeedButton(const QString &name, QWidget *parent) : QToolButton(parent)
{
    setObjectName(name);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus); // clicking it leaves the focus where it is
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(16, 16));
    setIcon(toolbarIcon(name));
    QFont f = font();
    f.setBold(true);
    setFont(f);
    QPalette pal = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) { // disabled stays grey
        pal.setColor(g, QPalette::ButtonText, QColor(0, 0, 128));
        pal.setColor(g, QPalette::WindowText, QColor(0, 0, 128));
    }
    setPalette(pal);
    setMinimumWidth(65);
}

QAction *addMenuItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut,
                     QAbstractButton *button)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // The shortcut belongs to what the menu pops up on: the window for a
    // window's menu, a grid for a grid's menu.
    QWidget *owner = menu->parentWidget() ? menu->parentWidget() : button->window();
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    QPointer<QAbstractButton> target(button);
    QObject::connect(action, &QAction::triggered, button, [target] {
        if (target && target->isEnabled())
            target->click();
    });
    return action;
}

} // namespace ui
