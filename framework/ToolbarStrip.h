#pragma once
// The white toolbar strip at the top of every window of the module:
// Panel_ToolBar (37 px, white) holding a 5-pixel top margin Panel_TopToolBar,
// the button row ToolBar1 (30 px) and the 3-pixel bottom line Bevel_Panel.
// Buttons go into ToolBar1 left to right in the order they are added.

#include <QFrame>

class QAbstractButton;
class QAction;
class QHBoxLayout;

namespace ui {
class SpeedButton;
}

namespace framework {

// Whether a toolbar button shows its picture (the one its name calls for)
// above the caption, or the caption only.
enum class ToolPicture { None, Above };

class ToolbarStrip : public QFrame {
    Q_OBJECT
public:
    explicit ToolbarStrip(QWidget *parent = nullptr);

    QWidget *toolBar() const { return m_toolBar; }

    // A toolbar button: bold navy caption, its picture above it or none,
    // the given size (pixels at 100 %). The designed 26 pixels of height
    // clip the descenders of the caption under a picture with the fonts at
    // hand; 28 still fits the 29-pixel button row.
    ui::SpeedButton *addButton(const QString &name, const QString &caption, const QString &hint, ToolPicture picture,
                               int width = 65, int height = 28);
    // A blank gap (a separator) or a thin vertical rule (a divider).
    QWidget *addSeparator(const QString &name, int width = 5);
    QWidget *addDivider(const QString &name);

private:
    QWidget *m_toolBar;
    QHBoxLayout *m_row;
};

// The menu item (and so its shortcut) of a toolbar button: it can be chosen
// exactly while its button can be clicked, enabled and not hidden, from now
// on, whoever changes the button.
void itemSegueBotao(QAction *item, QAbstractButton *botao);

} // namespace framework
