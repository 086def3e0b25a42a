#pragma once
// The single window: the exit button, Escape closes through it, Enter moves
// to the next control like Tab (except in grids and memos).

#include "C_Global_Form5.h"

class QMenu;
class QAction;
namespace ui {
class SpeedButton;
}

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    ui::SpeedButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    virtual void B_SairClick();
    void retranslateUi() override;

protected:
    void FormCreate();
};
