#pragma once
// The other requests of a material that are still waiting to be bought,
// with their pending quantities and a total; opened from the stock panel of
// the request detail screen.

#include "framework/C_Consult_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"

#include <QDateTime>

class TF_SolicitacoesPendentes : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_SolicitacoesPendentes(QWidget *owner = nullptr);
    ~TF_SolicitacoesPendentes() override;

    db::Query Q_SolicitacoesPendentes;
    ui::DataSource DS_SolicitacoesPendentes;
    ui::DBGrid *cxGrid1;

    // A company or warehouse of 0 lets every company or warehouse through;
    // the base date counts by its day.
    void atualiza_Grid(double p_codigo_material, double p_codigo_empresa, double p_codigo_almoxarifado,
                       const QDateTime &p_data_base, double p_ano_solicitacao, double p_numero_solicitacao);
    void Q_SolicitacoesPendentesAfterOpen(db::Query &query);

    void retranslateUi() override;

    // What the request screen's B_SolicitacoesPendentes does: creates the
    // dialog with owner, lists the requests pending beside the request row
    // (a Null reads as 0), shows it modally and releases it on every path.
    static void mostra(QWidget *owner, const db::Query &solicitacao);
};
