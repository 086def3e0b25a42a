// The lookups of every code entry, as a person uses them in the real library
// loaded by the host: in each screen, every entry that has a lookup button
// is found from the window itself (so an entry added later is covered too);
// its lookup is opened with F3 or with a click on the button, a word taken
// from the rows the lookup lists is searched with each word operator of
// "Condição" and Enter, and a row of the result is picked with a
// double-click, whose code must then be the entry's.

#include "Modulo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <QToolButton>

using namespace pessoa;

namespace {

const QString kLista = QStringLiteral("F_SolicitacaoCompraLote");
const QString kLote = QStringLiteral("F_SolicitacaoCompraLoteDetalhe");
const QString kSolicitacao = QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario");
const QString kPesquisa = QStringLiteral("F_PesquisaGlobal5");

QString u(const char *s) { return QString::fromUtf8(s); }

// The word operators of "Condição", each with the part of a listed value a
// person types for it.
struct OperadorPalavra {
    QString nome;
    std::function<QString(const QString &)> palavra;
};

const QList<OperadorPalavra> &operadoresPalavra()
{
    static const QList<OperadorPalavra> lista{
        {QStringLiteral("Contendo"), [](const QString &v) { return v.size() > 4 ? v.mid(1, 3) : v; }},
        {QStringLiteral("Iniciado"), [](const QString &v) { return v.left(4); }},
        {QStringLiteral("Finalizado"), [](const QString &v) { return v.right(4); }},
    };
    return lista;
}

// The entries a person can type a code into: the module's data-bound
// single-line entries that are shown, enabled and not read-only.
QList<QLineEdit *> entradasDe(QWidget *janela)
{
    QList<QLineEdit *> entradas;
    for (QLineEdit *e : janela->findChildren<QLineEdit *>())
        if (QLatin1String(e->metaObject()->className()) == QLatin1String("ui::DBEdit") && e->isVisibleTo(janela)
            && e->isEnabled() && !e->isReadOnly())
            entradas << e;
    return entradas;
}

// The lookup buttons a person can click: the "..." buttons beside the
// entries, shown and enabled.
QList<QToolButton *> botoesDePesquisa(QWidget *janela)
{
    QList<QToolButton *> botoes;
    for (QToolButton *b : janela->findChildren<QToolButton *>())
        if (b->text() == QLatin1String("...") && b->isVisibleTo(janela) && b->isEnabled())
            botoes << b;
    return botoes;
}

// Picks the item `texto` of a combo box: a click opens its list, the arrow
// keys move to the item and Enter chooses it.
bool escolheNoCombo(QComboBox *combo, const QString &texto)
{
    const int alvo = combo->findText(texto);
    if (alvo < 0) {
        QTest::qFail(qPrintable(QStringLiteral("\"%1\" não está na lista").arg(texto)), __FILE__, __LINE__);
        return false;
    }
    if (!clica(combo))
        return false;
    if (!espera([] { return QApplication::activePopupWidget() != nullptr; }, 10000)) {
        QTest::qFail("a lista da caixa não abriu", __FILE__, __LINE__);
        return false;
    }
    auto *lista = QApplication::activePopupWidget()->findChild<QAbstractItemView *>();
    if (!lista) {
        QTest::qFail("a lista da caixa não tem itens", __FILE__, __LINE__);
        return false;
    }
    QTest::keyClick(lista, Qt::Key_Home);
    for (int i = 0; i < alvo; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    return espera([combo, texto] { return !QApplication::activePopupWidget() && combo->currentText() == texto; },
                  10000);
}

// What one use of a lookup saw.
struct Uso {
    QString escolhido; // the code of the row picked (empty: none)
    QStringList falhas;
};

// The steps of a person in the lookup `p`: checks "Condição", searches
// `operador` with a word of the listed values, and picks a row.
void usaPesquisa(QWidget *p, const OperadorPalavra &operador, Uso &uso)
{
    auto falha = [&uso, p](const QString &porque) {
        uso.falhas << porque;
        if (auto *d = qobject_cast<QDialog *>(p); d && d->isVisible())
            d->reject();
    };
    auto *campo = qobject_cast<QComboBox *>(controle(p, QStringLiteral("ComboBox1")));
    auto *condicao = qobject_cast<QComboBox *>(controle(p, QStringLiteral("ComboBox2")));
    auto *palavra = qobject_cast<QLineEdit *>(controle(p, QStringLiteral("Word_Search")));
    QTableView *grade = gradeDe(p, QStringLiteral("DBGrid1"));
    if (!campo || !condicao || !palavra || !grade)
        return falha(QStringLiteral("a pesquisa não tem campo, condição, palavra ou lista"));

    // "Condição" names every comparison, the word ones among them, and
    // shows one.
    QStringList itens;
    for (int i = 0; i < condicao->count(); ++i)
        itens << condicao->itemText(i);
    for (const OperadorPalavra &o : operadoresPalavra())
        if (!itens.contains(o.nome))
            return falha(QStringLiteral("\"Condição\" sem \"%1\": [%2]").arg(o.nome, itens.join(QLatin1String(", "))));
    if (itens.contains(QString()) || condicao->currentText().isEmpty())
        return falha(QStringLiteral("\"Condição\" com um item vazio ou sem escolha: [%1], mostra \"%2\"")
                         .arg(itens.join(QLatin1String(", ")), condicao->currentText()));

    // The word: part of the searched field's value in the first listed row.
    const int coluna = colunaDe(grade, campo->currentText());
    if (grade->model()->rowCount() == 0 || coluna < 0)
        return falha(QStringLiteral("a pesquisa abriu sem linhas ou sem a coluna \"%1\"").arg(campo->currentText()));
    const QString valor = grade->model()->index(0, coluna).data().toString().trimmed();
    const QString texto = operador.palavra(valor);
    if (texto.isEmpty())
        return falha(QStringLiteral("a coluna \"%1\" da primeira linha está vazia").arg(campo->currentText()));

    if (!escolheNoCombo(condicao, operador.nome))
        return falha(QStringLiteral("não foi possível escolher \"%1\"").arg(operador.nome));
    if (!digita(palavra, texto))
        return falha(QStringLiteral("a palavra não pôde ser digitada"));
    pressiona(p, Qt::Key_Return);
    const QString busca = QStringLiteral("%1 \"%2\" em %3").arg(operador.nome, texto, campo->currentText());
    if (mensagem() || janela(QStringLiteral("F_Erro")))
        return falha(busca + QStringLiteral(": mostrou uma mensagem"));
    // One row found is taken at once; more are listed for the person.
    if (grade->model()->rowCount() == 0)
        return falha(busca + QStringLiteral(": nenhuma linha"));
    const QString codigo = grade->model()->index(0, 0).data().toString();
    if (p->isVisible()) {
        if (!clicaCelula(grade, 0, coluna, true))
            return falha(busca + QStringLiteral(": a linha não pôde ser escolhida"));
        if (p->isVisible())
            return falha(busca + QStringLiteral(": o duplo clique não escolheu a linha"));
    }
    uso.escolhido = codigo;
}

// The person at the lookups of a window: each lookup that shows runs the
// step `todas` set for it (a lookup nobody asked for fails the test, and so
// does the error dialog).
class Pesquisas {
public:
    explicit Pesquisas(Janelas &j)
    {
        j.sempreQue([](QWidget *w) { return w->objectName() == QLatin1String("F_Erro"); },
                    [](QWidget *w) {
                        QTest::qFail("o diálogo de erro apareceu", __FILE__, __LINE__);
                        qobject_cast<QDialog *>(w)->reject();
                    });
        j.sempreQue([](QWidget *w) { return w->objectName() == kPesquisa; },
                    [this](QWidget *p) {
                        if (m_passo) {
                            std::exchange(m_passo, {})(p);
                            return;
                        }
                        QTest::qFail("uma pesquisa abriu sem que fosse pedida", __FILE__, __LINE__);
                        qobject_cast<QDialog *>(p)->reject();
                    });
        // What another "..." button opens is closed again.
        j.sempreQue([this](QWidget *) { return m_fechaOutras; },
                    [](QWidget *w) {
                        if (auto *d = qobject_cast<QDialog *>(w))
                            d->reject();
                        else
                            w->close();
                    });
    }

    // Every code entry of the window `janela`, each with every word
    // operator: the lookup opened alternately with F3 in the entry and with
    // a click on its button. `encontradas` gets the entries it found
    // (object names).
    void todas(QWidget *janela, QStringList &encontradas);

private:
    std::function<void(QWidget *)> m_passo;
    bool m_fechaOutras = false;
};

void Pesquisas::todas(QWidget *janela, QStringList &encontradas)
{
    // Which button F3 clicks: each button notes its click while this runs.
    QToolButton *clicado = nullptr;
    QObject escuta;
    for (QToolButton *b : janela->findChildren<QToolButton *>())
        QObject::connect(b, &QAbstractButton::clicked, &escuta, [&clicado, b] { clicado = b; });
    QSet<QToolButton *> usados;
    // An entry that a choice in another enables is reached once enabled.
    QSet<QLineEdit *> vistas;
    auto proxima = [&]() -> QLineEdit * {
        for (QLineEdit *e : entradasDe(janela))
            if (!vistas.contains(e))
                return e;
        return nullptr;
    };
    while (QLineEdit *entrada = proxima()) {
        vistas.insert(entrada);
        QToolButton *botao = nullptr;
        for (int i = 0; i < operadoresPalavra().size() && !QTest::currentTestFailed(); ++i) {
            const OperadorPalavra &operador = operadoresPalavra()[i];
            Uso uso;
            bool abriu = false;
            m_passo = [&](QWidget *p) {
                abriu = true;
                usaPesquisa(p, operador, uso);
            };
            clicado = nullptr;
            if (i % 2 == 0 || !botao) {
                QTest::mouseClick(entrada, Qt::LeftButton);
                pressiona(janela, Qt::Key_F3);
            } else {
                clica(botao);
            }
            m_passo = {};
            if (!abriu && i == 0)
                break; // F3 opens nothing: not a code entry
            const QString onde = QStringLiteral("%1, %2: ").arg(entrada->objectName(), operador.nome);
            QVERIFY2(abriu, qPrintable(onde + u("a pesquisa não abriu com o botão")));
            if (i == 0) {
                botao = clicado;
                QVERIFY2(botao, qPrintable(onde + u("F3 abriu a pesquisa sem o botão")));
                usados.insert(botao);
                encontradas << entrada->objectName();
            }
            QVERIFY2(uso.falhas.isEmpty(), qPrintable(onde + uso.falhas.join(QLatin1String("; "))));
            QVERIFY2(!uso.escolhido.isEmpty(), qPrintable(onde + u("nenhuma linha escolhida")));
            QVERIFY2(!mensagem(), qPrintable(onde + u("mensagem depois da escolha: ") + textoDe(mensagem())));
            QCOMPARE(entrada->text().trimmed(), uso.escolhido);
        }
    }
    if (QTest::currentTestFailed())
        return;
    qInfo("%s: %s", qPrintable(janela->objectName()), qPrintable(encontradas.join(QLatin1String(", "))));
    // Every other "..." button opens something else than a lookup (which
    // is closed): a lookup no entry reaches with F3 would be left out.
    for (QToolButton *b : botoesDePesquisa(janela)) {
        if (usados.contains(b))
            continue;
        bool abriu = false;
        m_passo = [&abriu](QWidget *p) {
            abriu = true;
            qobject_cast<QDialog *>(p)->reject();
        };
        m_fechaOutras = true;
        clica(b);
        m_fechaOutras = false;
        m_passo = {};
        QVERIFY2(!abriu, qPrintable(b->objectName() + u(": botão de pesquisa sem entrada que o abra com F3")));
    }
}

} // namespace

class TstPesquisas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pesquisasDoLote();
    void pesquisasDaSolicitacao_data();
    void pesquisasDaSolicitacao();
};

// The list, then the batch detail of open batch 1: warehouse, requester,
// service order.
void TstPesquisas::pesquisasDoLote()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QStringList naLista, encontradas;
    Janelas j;
    Pesquisas pesquisas(j);
    pesquisas.todas(lista, naLista);
    QVERIFY(!QTest::currentTestFailed());
    j.quando(kLote, [&](QWidget *lote) {
        pesquisas.todas(lote, encontradas);
        j.naMensagem([](QWidget *) { QVERIFY(responde(mensagem(), u("Não"))); });
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.inesperadas().isEmpty(), qPrintable(j.inesperadas().join(QLatin1String(" | "))));
    QVERIFY(!QTest::currentTestFailed());
    const QStringList esperadas{QStringLiteral("dbedtAlmoxarifado"), QStringLiteral("dbedtOrdemSErvico"),
                                QStringLiteral("dbedtSolicitante")};
    for (const QString &e : esperadas)
        QVERIFY2(encontradas.contains(e), qPrintable(encontradas.join(QLatin1String(", "))));
}

void TstPesquisas::pesquisasDaSolicitacao_data()
{
    QTest::addColumn<int>("lote");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QStringList>("esperadas");
    // Loose request 19: direct application, awaiting approval (account and
    // cost object entries); loose request 13: stock, awaiting approval;
    // a new request of open batch 1 (Insert in the batch's requests).
    QTest::newRow("avulsa 19, aplicação direta")
        << 0 << 19
        << QStringList{QStringLiteral("DBEdit2"), QStringLiteral("DBEdit11"), QStringLiteral("edtOrdemServico"),
                       QStringLiteral("DBEdit14"), QStringLiteral("DBEdit12")};
    QTest::newRow("avulsa 13, estoque") << 0 << 13
                                        << QStringList{QStringLiteral("DBEdit2"), QStringLiteral("DBEdit11")};
    QTest::newRow("lote 1, nova solicitação") << 1 << 0 << QStringList{QStringLiteral("DBEdit2")};
}

// A request's detail: material, warehouse, requester, service order,
// account, cost object, as far as the request lets them be changed.
void TstPesquisas::pesquisasDaSolicitacao()
{
    QFETCH(int, lote);
    QFETCH(int, numero); // 0: a new request of the batch
    QFETCH(QStringList, esperadas);
    Modulo m;
    // Request 19 of the demo data is incomplete, which the list does not
    // show for a loose request: here it awaits approval.
    m.banco().exec(
        QStringLiteral("UPDATE velta_mat.solicitacao_compra SET aprovado = 'P' WHERE numero_solicitacao = 19"));
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QStringList encontradas;
    Janelas j;
    Pesquisas pesquisas(j);
    if (lote)
        j.quando(kLote, [&](QWidget *janelaLote) {
            // Insert in the batch's requests: a new request of the batch.
            QTableView *grade = gradeDe(janelaLote, QStringLiteral("cxGridSolicitacaoDBTableView1"));
            QVERIFY(clicaCelula(grade, 0, colunaDe(grade, QStringLiteral("Material"))));
            pressiona(janelaLote, Qt::Key_Insert);
            j.naMensagem([](QWidget *) { QVERIFY(responde(mensagem(), u("Não"))); });
            QVERIFY(clica(controle(janelaLote, QStringLiteral("B_Sair"))));
        });
    j.quando(kSolicitacao, [&](QWidget *s) {
        pesquisas.todas(s, encontradas);
        j.naMensagem([](QWidget *) { QVERIFY(responde(mensagem(), u("Não"))); });
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, lote ? lote : numero, lote != 0));
    QVERIFY2(j.inesperadas().isEmpty(), qPrintable(j.inesperadas().join(QLatin1String(" | "))));
    QVERIFY(!QTest::currentTestFailed());
    for (const QString &e : esperadas)
        QVERIFY2(encontradas.contains(e), qPrintable(encontradas.join(QLatin1String(", "))));
}

QTEST_MAIN(TstPesquisas)
#include "tst_pesquisas.moc"
