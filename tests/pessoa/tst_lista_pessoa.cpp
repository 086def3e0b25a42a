// A person at the batch list of the real library, as the host runs it on the
// demo data: what the list shows a user without companies.

#include "Modulo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace pessoa;

namespace {

int lotes(Modulo &m, const QString &condicao)
{
    return m.valor(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_lote WHERE ") + condicao).toInt();
}

} // namespace

class TstListaPessoa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void semEmpresaNaoVeNada();
};

// A user with no company permitted (no row in the user's company
// permissions) opens the list: it shows no company and no row, while the
// database holds rows of every company in the period.
void TstListaPessoa::semEmpresaNaoVeNada()
{
    Modulo m;
    m.banco().exec(QStringLiteral("DELETE FROM velta.usuario_empresa WHERE usuario = 'ANA'"));
    QCOMPARE(lotes(m, QStringLiteral("data_solicitacao >= current_date - 30 AND codigo_empresa IN (1, 2, 3)")), 7);
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    auto *empresa = qobject_cast<QComboBox *>(controle(lista, QStringLiteral("DBComboBoxEmpresa")));
    QVERIFY(empresa);
    QCOMPARE(empresa->count(), 0);
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    QVERIFY(grade);
    QCOMPARE(grade->model()->rowCount(), 0);
    // "Localiza" and every situation ticked read nothing more.
    for (const char *c : {"chkNaoAprovadas", "chkCompradas", "chkIncompletas"})
        QVERIFY(clica(controle(lista, QString::fromLatin1(c))));
    QVERIFY(clica(controle(lista, QStringLiteral("B_Localiza"))));
    QCOMPARE(grade->model()->rowCount(), 0);
    QVERIFY(!controle(lista, QStringLiteral("B_Altera"))->isEnabled());
    QVERIFY(!controle(lista, QStringLiteral("B_Exclui"))->isEnabled());
}

QTEST_MAIN(TstListaPessoa)
#include "tst_lista_pessoa.moc"
