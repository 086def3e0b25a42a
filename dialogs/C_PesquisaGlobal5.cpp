/*
 * Builds and runs the fifth-generation lookup dialog on top of PesquisaEnvolvida. The toolbar's
 * Localizar button and the menu's Localizar both run busca and then aceitaLinhaUnica. Open keeps
 * abre's result in Tag, and showEvent reads it to choose where the cursor starts. ROWID columns
 * are handled through the ehRowid predicate, which is handed both to m_oculta and to abre. The
 * button is enabled only while the word box holds text.
 */
#include "C_PesquisaGlobal5.h"

#include "PainelPesquisa.h"
#include "PesquisaSql.h"
#include "framework/ToolbarStrip.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QLineEdit>
#include <QShowEvent>

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {

// Case-insensitive: rowid, RowId and ROWID all match.
bool ehRowid(const QString &name) { return name.toUpper() == QLatin1String("ROWID"); }

} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : pesquisa::PesquisaEnvolvida(QStringLiteral("F_PesquisaGlobal5"), pesquisa::operadoresGeracao5(), parent)
{
    B_Localiza = ToolBar->addButton(QStringLiteral("B_Localiza"), QString(), QString(), framework::ToolPicture::Above);
    // Disabled at start because the word is empty, and Word_SearchChange runs only when the text
    // changes.
    B_Localiza->setEnabled(false);
    connect(B_Localiza, &QAbstractButton::clicked, this, ui::handler(this, &TF_PesquisaGlobal5::B_LocalizaClick));
    connect(Word_Search, &QLineEdit::textChanged, this, ui::handler(this, &TF_PesquisaGlobal5::Word_SearchChange));
    // The same predicate goes to m_oculta here and to abre in Open.
    m_oculta = ehRowid;
    montaJanela(B_Localiza, QStringLiteral("Word_Search"));
    tamanhoInicial(QSize(540, 438));
    retranslateUi();
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    pesquisa::FechaAoSair fecha{Query};
    // abre's result is kept in Tag for showEvent: 1 puts the cursor in the word box with its text
    // selected, 0 puts it in the grid.
    Tag = abre(SQL, OrderField, Style, DefaultField, DefaultOperator, ehRowid) ? 1 : 0;
    if (exec() != QDialog::Accepted)
        return QVariant();
    return valorResultado(ResultField);
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *e)
{
    pesquisa::PesquisaEnvolvida::showEvent(e);
    // A show sent by the window system leaves focus where it was.
    if (e->spontaneous())
        return;
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::Word_SearchChange() { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    busca();
    // aceitaLinhaUnica runs after every search, so a search that leaves exactly one row can end
    // the dialog at once.
    aceitaLinhaUnica();
}

void TF_PesquisaGlobal5::Localizar1Click()
{
    B_LocalizaClick();
    // The grid takes focus after the search, so the user can move through the new list straight
    // away.
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::retranslateUi()
{
    PesquisaEnvolvida::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setHint(tr("Localiza um registro"));
    Pesquisar1->setText(tr("&Localizar"));
    Localizar1->setText(tr("Localizar"));
}
