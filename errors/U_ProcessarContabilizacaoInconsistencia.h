#pragma once
// The list of accounting inconsistencies of a failed on-line posting, as the
// server stored them for this session, with its printed report.

#include "framework/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/report/QueryRowSource.h"
#include "platform/report/Report.h"
#include "platform/ui/DataSource.h"

namespace ui {
class DBGrid;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query Q_Inconsistencia;
    ui::DataSource DS_Inconsistencia;
    ui::DBGrid *cxGrid1;
    QWidget *ToolButton2;
    ui::SpeedButton *B_Imprime;
    report::Report Relatorio;

    // Company name and period of the report header, fixed at creation.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    virtual void B_ImprimeClick();
    void RelatorioBeforePrint();

protected:
    void FormCreate();

private:
    void montaRelatorio();
    report::QueryRowSource Q_Relatorio;
};

extern TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia;
