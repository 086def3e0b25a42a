/*
 * Builds a search bar with a field list, an operator list, a value box and three case modes, and
 * turns the current choice into one WHERE line. preencheCampos must run first: it fills the field
 * list and records each field's type, which linhaWhere passes on, with Unknown for a name it does
 * not hold. aplicaBusca writes that line into the query's statement through aplicaWhere, then
 * opens the query again.
 */
#include "PainelPesquisa.h"

#include "platform/db/Query.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pesquisa {

PainelPesquisa::PainelPesquisa(const QStringList &operadores, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(10);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operadores);
    ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    RadioMaiuscula = new QRadioButton(this);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(this);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(this);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // The group makes the three modes exclusive.
    auto *modos = new QButtonGroup(this);
    for (QRadioButton *r : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        modos->addButton(r);
    // Upper case is the default, and it is also what modo() reports when no other mode is checked.
    RadioMaiuscula->setChecked(true);
    Word_Search = new QLineEdit(this);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));

    m_lblCampo = new QLabel(this);
    m_lblOperador = new QLabel(this);
    m_lblPalavra = new QLabel(this);
    m_lblCampo->setBuddy(ComboBox1);
    m_lblOperador->setBuddy(ComboBox2);
    m_lblPalavra->setBuddy(Word_Search);

    // Field and operator over the word; the case modes stacked on the right.
    m_grade = new QGridLayout(this);
    m_grade->setContentsMargins(6, 4, 6, 4);
    m_grade->setHorizontalSpacing(6);
    m_grade->setVerticalSpacing(4);
    m_grade->addWidget(m_lblCampo, 0, 0);
    m_grade->addWidget(ComboBox1, 0, 1);
    m_grade->addWidget(m_lblOperador, 0, 2);
    m_grade->addWidget(ComboBox2, 0, 3);
    m_grade->addWidget(m_lblPalavra, 1, 0);
    m_grade->addWidget(Word_Search, 1, 1, 1, 3);
    auto *modosLayout = new QVBoxLayout;
    modosLayout->setSpacing(0);
    modosLayout->setContentsMargins(8, 0, 0, 0);
    modosLayout->addWidget(RadioMaiuscula);
    modosLayout->addWidget(RadioMinuscula);
    modosLayout->addWidget(RadioIdentico);
    // The modes sit in column 6, spanning both rows, clear of the field and operator columns.
    m_grade->addLayout(modosLayout, 0, 6, 2, 1);
    // Extra width goes three parts to the field list for each part to the operator list.
    m_grade->setColumnStretch(1, 3);
    m_grade->setColumnStretch(3, 1);
    retranslateUi();
}

void PainelPesquisa::preencheCampos(const db::Query &query)
{
    ComboBox1->clear();
    // Types are cleared together with the list, so they always describe the query last given.
    m_tipos.clear();
    for (int i = 0; i < query.fieldCount(); ++i) {
        const db::Field &f = query.field(i);
        ComboBox1->addItem(f.fieldName());
        // Names are keys: when two fields share a name, the later type wins while the list shows
        // both entries.
        m_tipos.insert(f.fieldName(), f.dataType());
    }
}

ModoCaixa PainelPesquisa::modo() const
{
    if (RadioMinuscula->isChecked())
        return ModoCaixa::Minusculas;
    if (RadioIdentico->isChecked())
        return ModoCaixa::Identico;
    return ModoCaixa::Maiusculas;
}

QString PainelPesquisa::nomeDoCampo(const QString &name) const
{
    // A case-insensitive match returns the spelling the query uses. A name that matches no field
    // comes back unchanged.
    for (auto it = m_tipos.cbegin(); it != m_tipos.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    return name;
}

QString PainelPesquisa::linhaWhere() const
{
    const QString campo = ComboBox1->currentText();
    return pesquisa::linhaWhere(campo, m_tipos.value(campo, db::FieldType::Unknown), modo(), ComboBox2->currentText(),
                                Word_Search->text());
}

void PainelPesquisa::aplicaBusca(db::Query &query) const
{
    // Works on a copy of the statement's lines, sets the rewritten lines back, and reopens the
    // query so the new filter takes effect.
    QStringList lines = query.sql();
    aplicaWhere(lines, linhaWhere());
    query.setSql(lines);
    query.open();
}

void PainelPesquisa::retranslateUi()
{
    // Every visible text of the panel is set here rather than in the constructor.
    m_lblCampo->setText(tr("Campo:"));
    m_lblOperador->setText(tr("Condição:"));
    m_lblPalavra->setText(tr("Valor:"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
}

} // namespace pesquisa
