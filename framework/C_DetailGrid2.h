#pragma once
// Detail form, second generation: edits one row of the caller's query.
// Novo and Grava are virtual; Grava completes the edit of a focused DBEdit
// itself; the questions are asked in Portuguese in every language.

#include "DetailGridBase.h"

class TF_DetailGrid2 : public framework::DetailGridBase {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget *parent = nullptr);

    void NovoRegistro(db::Query &query);
    void AlteraRegistro(db::Query &query);
    void ExcluiRegistro(db::Query &query);
    void ConsultaRegistro(db::Query &query);

    virtual void Novo();
    virtual void Grava();
    void ExecutaOnExit();

    void B_NovoClick() override;
    void B_GravaClick() override;
    void FormShow(QObject *sender) override;
    void FormClose(bool &canClose) override;

protected:
    void FormCreate();
    void gravaAoFechar() override { Grava(); }
};
