#pragma once
// The search panel of the lookups that build their own WHERE line: the
// search field ComboBox1, the operator ComboBox2, the case modes
// RadioMaiuscula / RadioMinuscula / RadioIdentico and the word Word_Search.
//
// The panel remembers the type of every field of the statement, so that a
// search after a failed one (the query then stays closed) still compares a
// number or a date column through its text form.

#include "PesquisaSql.h"

#include <QFrame>
#include <QHash>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace db {
class Query;
}

namespace pesquisa {

class PainelPesquisa : public QFrame {
    Q_OBJECT
public:
    PainelPesquisa(const QStringList &operadores, QWidget *parent = nullptr);

    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    QLineEdit *Word_Search;
    // Room for a button beside the word (generation 2's B_Pesquisa).
    QGridLayout *grade() const { return m_grade; }

    // ComboBox1 gets the query's field names in field order; their types are
    // noted for the searches.
    void preencheCampos(const db::Query &query);
    ModoCaixa modo() const;
    // The field's name as the statement returns it (found without regard to
    // case), or the name itself when no field has it.
    QString nomeDoCampo(const QString &name) const;
    // The WHERE line of the field, operator, case mode and word now chosen.
    QString linhaWhere() const;
    // Search steps on the query's SQL: replace the WHERE section by the
    // current choice and open the query.
    void aplicaBusca(db::Query &query) const;

    void retranslateUi();

private:
    QLabel *m_lblCampo;
    QLabel *m_lblOperador;
    QLabel *m_lblPalavra;
    QGridLayout *m_grade;
    QHash<QString, db::FieldType> m_tipos;
};

} // namespace pesquisa
