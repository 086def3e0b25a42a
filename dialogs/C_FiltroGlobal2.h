#pragma once
// The criteria filter of the list windows: the user sets criteria (field,
// operator, value, joined by E or OU) in a control grid; Filtro turns them
// into the WHERE section of the list's main query, proves the new statement
// on the server and only then reopens the query with it.

#include "GradeControles.h"
#include "framework/ModuleForm.h"
#include "framework/ToolbarStrip.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataSource.h"

#include <QList>
#include <QVariantList>

class QGridLayout;
class QLabel;
namespace ui {
class SpeedButton;
class DBEdit;
}

class TF_FiltroGlobal2 : public framework::ModuleForm {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget *parent = nullptr);
    ~TF_FiltroGlobal2() override;

    framework::ToolbarStrip *Panel_ToolBar;
    ui::SpeedButton *B_OK, *B_Cancela;
    QWidget *Panel_Cabecalho;
    QLabel *Label1, *Label2, *Label3, *Label4;
    controles::DBNavigator *DBNavigator1;
    controles::DBCtrlGrid *DBCtrlGrid1;
    controles::DBComboBox *DBComboBox3; // CONECTOR
    controles::DBComboBox *DBComboBox1; // CAMPO
    controles::DBComboBox *DBComboBox2; // OPERADOR
    ui::DBEdit *DBEdit1;                // VALOR1
    ui::DBEdit *DBEdit2;                // VALOR2

    // The criteria: an in-memory table (its statement returns no row and its
    // update object's statements are comments, so nothing reaches a table).
    db::Query Q_Criterio;
    ui::DataSource DS_Criterio;
    db::UpdateSql Upd_Criterio;
    // Proves a built statement before it is applied.
    db::Query QryTeste;

    // The first field of the filtered query: the field of a new criterion.
    QString CampoDefault;
    // The filtered query's parameter values while Filtro runs, by position.
    QVariantList ParametersValues;
    // True when Filtro applied a new statement.
    bool OK = false;

    // Shows the criteria; on OK rewrites MTable's WHERE section, proves it
    // and reopens MTable with it. A failed proof leaves MTable as it was.
    void Filtro(db::Query &MTable);
    // True when the statement runs on the server (proved without rows).
    bool TestaCriterio(const QStringList &sql, bool comCriterio);

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void Q_CriterioAfterInsert();
    virtual void DBComboBox2Change();
    virtual void DBEdit1Click();
    virtual void DBEdit2Click();

    void retranslateUi() override;

    // Makes the list windows' filter button run this dialog.
    static void registra();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The criteria as condition lines; throws filtro::DataInvalida or
    // filtro::CriterioInvalido.
    QStringList secaoFiltro(const db::Query &MTable) const;
    // The column titles over the criterion row's controls (by column).
    QList<QLabel *> m_titulos;
    QList<QWidget *> m_controles;
    QGridLayout *m_gradeLinha = nullptr;
    QObject *m_posicionaTitulos = nullptr;
    // Writes what is typed in the value edits and posts the current criterion.
    void concluiEdicao();
    void ajustaValores();
    QString operadorAtual() const;
};
