#pragma once
// The module-global lookup dialog F_PesquisaGlobal5, created when the library loads.

#include <QDialog>

class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
