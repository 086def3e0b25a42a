#pragma once
// Detail form, fifth generation: edits one row of the caller's query.
// The buttons and the close question complete the edit of any focused
// control before saving; the delete question is optional; the questions are
// translated; the focus starts at the designed active control.

#include "DetailGridBase.h"

namespace ui {
class DBGrid;
}

class TF_DetailGrid5 : public framework::DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    void NovoRegistro(db::Query &query);
    void AlteraRegistro(db::Query &query);
    // Pergunta false: Retorno is the answer (6 is Yes).
    void ExcluiRegistro(db::Query &query, bool Pergunta, int Retorno);
    void ConsultaRegistro(db::Query &query);

    void Novo();
    void Grava();
    void ExecutaOnExit();
    void CliqueTitulo(ui::DBGrid *grid, int column);

    // The control that has the focus when the form shows, as designed; a
    // descendant sets it once its controls exist.
    void setActiveControl(QWidget *control);

    void B_NovoClick() override;
    void B_GravaClick() override;
    void FormShow(QObject *sender) override;
    void FormClose(bool &canClose) override;

    static constexpr int mrYes = 6;

protected:
    void FormCreate();
    void gravaAoFechar() override { Grava(); }

private:
    QPointer<QWidget> m_activeControl;
};
