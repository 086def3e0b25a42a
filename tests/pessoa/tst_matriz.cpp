// Every action a person can reach, in every state that locks a record, on
// each screen of the module as the host runs it: the actions are read from
// the window's own widgets (see Acoes.h), each is done in a window opened
// afresh, the window is closed answering "Sim" to every question, and the
// rows the state locks must read as before. Messages must not show the
// database's own text, and no transaction may be open while a window waits
// for the person.
//
// `tst_matriz lista` (or lote, solicitacao, anexos) runs one screen;
// `tst_matriz lote:fechado` one state of it.

#include "Telas.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>

using namespace pessoa;
using namespace telas;

namespace {

struct Celula {
    QString tela;
    QString estado;
    QString usuario;
    int empresa;
    Caminho caminho;
    QString retrato;
};

// The screens, the states and where the demo data holds them.
QList<Celula> celulas()
{
    const QString ana = QStringLiteral("ANA"), fabio = QStringLiteral("FABIO");
    QList<Celula> c;
    for (const QString &tela :
         {QStringLiteral("lista"), QStringLiteral("lote"), QStringLiteral("solicitacao"), QStringLiteral("anexos")}) {
        const bool lista = tela == QLatin1String("lista"), lote = tela == QLatin1String("lote");
        const bool solicitacao = !lista && !lote;
        auto celula = [&](const char *estado, const QString &usuario, Caminho caminho, const QString &retrato,
                          int empresa = 1) {
            c << Celula{tela, QString::fromLatin1(estado), usuario, empresa, caminho, retrato};
        };
        // Approved: loose request 14; in a batch, request 2 of open batch 1.
        celula("aprovada", ana, lote ? Caminho{1, 2} : Caminho{0, 14}, retratoDaSolicitacao(lote ? 2 : 14));
        // Approved "Aplicação Direta" (account, cost object, service order):
        // loose request 22 of company 3.
        if (solicitacao)
            celula("aprovada_aplicacao_direta", QStringLiteral("DIEGO"), Caminho{0, 22}, retratoDaSolicitacao(22), 3);
        // In purchasing (a process number): loose 16; request 4 of batch 2.
        celula("em_compra", ana, lote ? Caminho{2, 4} : Caminho{0, 16}, retratoDaSolicitacao(lote ? 4 : 16));
        // Written off: loose 18 (the batch of written-off request 7, batch 3,
        // is not among the list's rows, so its screen cannot be reached).
        if (!lote)
            celula("baixada", ana, Caminho{0, 18}, retratoDaSolicitacao(18));
        // A user with no right to insert, change or delete.
        celula("so_consulta", fabio, solicitacao ? Caminho{0, 13} : Caminho{1, 3}, retratoDeTudo());
        // A request of a closed batch, opened from it for viewing (the
        // request screens only).
        if (solicitacao)
            celula("visualizacao", ana, Caminho{2, 5}, retratoDoLote(2));
        // A closed batch that cannot be reopened (batch 2: its requests are
        // decided); on the request screens, a request awaiting approval whose
        // only lock is its batch's closing (batch 4).
        celula("lote_fechado", ana, solicitacao ? Caminho{4, 8} : Caminho{2, 5}, retratoDoLote(solicitacao ? 4 : 2));
        // A batch with requests: its type is fixed.
        if (tela != QLatin1String("anexos"))
            celula("tipo_com_solicitacoes", ana, Caminho{1, 3}, retratoDoTipo(1, 1));
    }
    return c;
}

// One database and module for a state; started again when an action
// changed what the state locks.
class Ambiente {
public:
    Ambiente(const Celula &c, QString arquivo) : m_celula(c), m_arquivo(std::move(arquivo)) { reinicia(); }

    void reinicia()
    {
        m_modulo.reset();
        m_modulo = std::make_unique<Modulo>(m_celula.usuario, m_celula.empresa);
        anexaNasTravadas(m_modulo->banco());
        QSqlQuery q(m_modulo->conexaoDoModulo());
        m_pid = q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toInt() : 0;
    }

    Modulo &modulo() { return *m_modulo; }
    QWidget *lista()
    {
        QWidget *l = janela(kLista);
        return l ? l : m_modulo->abreLista();
    }
    QString estadoDoModulo()
    {
        QSqlQuery q(m_modulo->banco().db());
        if (!q.exec(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = %1").arg(m_pid)) || !q.next())
            return QStringLiteral("?");
        return q.value(0).toString();
    }
    QStringList retrato() { return linhas(m_modulo->banco(), m_celula.retrato); }
    // Every row of the module: an action that changed any starts the next
    // one on the demo data again.
    QStringList tudo() { return linhas(m_modulo->banco(), retratoDeTudo()); }
    const QString &arquivo() const { return m_arquivo; }

private:
    Celula m_celula;
    QString m_arquivo;
    std::unique_ptr<Modulo> m_modulo;
    int m_pid = 0;
};

struct Visita {
    bool chegou = false;
    QStringList internas, transacoes, janelas;
};

// Opens the cell's screen as a person does, runs `naTela` in it with the
// screen's area, and closes every window it opened.
Visita visita(Ambiente &amb, const Celula &c, const std::function<void(QWidget *, QWidget *)> &naTela)
{
    Visita v;
    Janelas j;
    Atendente at(j, amb.arquivo());
    at.aoEsperar = [&](QWidget *w) {
        const QString estado = amb.estadoDoModulo();
        if (estado.contains(QLatin1String("transaction")))
            v.transacoes << QStringLiteral("%1 espera com a sessão \"%2\"").arg(nomeDoControle(w), estado);
    };
    auto naJanela = [&](QWidget *janela) {
        QWidget *area = janela;
        if (c.tela == QLatin1String("anexos")) {
            auto *paginas = qobject_cast<QTabWidget *>(controle(janela, QStringLiteral("PageControl1")));
            if (!paginas)
                return;
            QTabBar *abas = paginas->tabBar();
            QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(1).center());
            if (paginas->currentIndex() != 1)
                return;
            area = paginas->currentWidget();
        }
        v.chegou = true;
        naTela(janela, area);
        if (janela->isVisible())
            fecha(janela, at);
    };
    QWidget *lista = amb.lista();
    if (!lista)
        return v;
    if (c.tela == QLatin1String("lista")) {
        if (selecionaNaLista(lista, c.caminho))
            naJanela(lista);
    } else {
        const Caminho daLista = c.tela == QLatin1String("lote") || c.caminho.lote ? Caminho{c.caminho.lote, 0}
                                                                                  : Caminho{0, c.caminho.solicitacao};
        if (c.tela == QLatin1String("lote")) {
            j.quando(kLote, [&](QWidget *lote) { naJanela(lote); });
        } else {
            if (c.caminho.lote)
                j.quando(kLote, [&](QWidget *lote) {
                    QTableView *grade = gradeDe(lote, QStringLiteral("cxGridSolicitacaoDBTableView1"));
                    const int linha = linhaDoLote(grade, c.caminho.solicitacao);
                    if (linha >= 0)
                        clicaCelula(grade, linha, colunaDe(grade, QStringLiteral("Material")), true);
                    fecha(lote, at);
                });
            j.quando(kSolicitacao, [&](QWidget *s) { naJanela(s); });
        }
        if (selecionaNaLista(lista, daLista))
            clica(controle(lista, QStringLiteral("B_Altera")));
        else
            qInfo("a linha de %s não está na lista", qPrintable(c.tela + QLatin1Char(':') + c.estado));
    }
    fechaJanelasModais();
    v.internas = at.internas;
    v.janelas = at.janelas;
    return v;
}

QString nomeDaCelula(const Celula &c) { return c.tela + QLatin1Char(':') + c.estado; }

int g_acoes = 0, g_celulas = 0;

} // namespace

class TstMatriz : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void lista_data() { estados(QStringLiteral("lista")); }
    void lista() { percorre(); }
    void lote_data() { estados(QStringLiteral("lote")); }
    void lote() { percorre(); }
    void solicitacao_data() { estados(QStringLiteral("solicitacao")); }
    void solicitacao() { percorre(); }
    void anexos_data() { estados(QStringLiteral("anexos")); }
    void anexos() { percorre(); }

private:
    void estados(const QString &tela);
    void percorre();
    std::unique_ptr<telas::Arredores> m_arredores;
};

void TstMatriz::initTestCase()
{
    m_arredores = std::make_unique<telas::Arredores>();
    QVERIFY(m_arredores->pronto());
}

void TstMatriz::cleanupTestCase()
{
    qInfo("matriz: %d telas x estados (%d celulas), %d acoes no total", g_celulas ? 4 : 0, g_celulas, g_acoes);
    if (!m_arredores->abertos().isEmpty())
        qInfo("arquivos entregues ao sistema para abrir: %s",
              qPrintable(m_arredores->abertos().join(QLatin1String(", "))));
    m_arredores.reset();
}

void TstMatriz::estados(const QString &tela)
{
    QTest::addColumn<QString>("celula");
    for (const Celula &c : celulas())
        if (c.tela == tela)
            QTest::newRow(qPrintable(c.estado)) << nomeDaCelula(c);
}

void TstMatriz::percorre()
{
    QFETCH(QString, celula);
    Celula c;
    for (const Celula &candidata : celulas())
        if (nomeDaCelula(candidata) == celula)
            c = candidata;
    const LinhaDaGrade linha = linhaDo(c.caminho);
    Ambiente amb(c, m_arredores->arquivo());
    const QStringList antes = amb.retrato();
    QVERIFY2(!antes.isEmpty(), "o estado não tem linhas travadas nos dados");

    QList<Acao> acoes;
    const Visita leitura = visita(amb, c, [&](QWidget *janela, QWidget *area) {
        acoes = acoesDe(janela, area, linha);
        if (qEnvironmentVariableIsSet("ERP_MATRIZ_ARVORE"))
            for (QWidget *w : area->findChildren<QWidget *>())
                qInfo("  %s %s%s%s", qPrintable(nomeDoControle(w)), w->metaObject()->className(),
                      w->isVisible() ? "" : " invisivel", w->isEnabled() ? "" : " desabilitado");
    });
    QVERIFY2(leitura.chegou, "a tela do estado não abriu");
    QCOMPARE(amb.retrato(), antes); // opening and leaving changed nothing
    const QStringList inicio = amb.tudo();
    ++g_celulas;
    // Each action on the screen as it opens, and each that is not typing
    // once more after typing into each entry (what was typed must not ride
    // out on another action).
    QList<Acao> entradas;
    for (const Acao &a : std::as_const(acoes))
        if (a.tipo == Acao::Digita)
            entradas << a;
    QList<std::pair<Acao, int>> casos; // the action, and the entry typed into before it (-1: none)
    for (const Acao &a : std::as_const(acoes))
        casos.append({a, -1});
    // Only where the whole screen is locked: in the open batch 1 of the
    // approved request and of the type, and in the list's filters, what is
    // typed may be saved.
    const bool tudoTravado = c.tela != QLatin1String("lista") && c.estado != QLatin1String("tipo_com_solicitacoes")
        && !(c.tela == QLatin1String("lote") && c.estado == QLatin1String("aprovada"));
    for (int e = 0; tudoTravado && e < entradas.size(); ++e)
        for (const Acao &a : std::as_const(acoes))
            if (a.tipo != Acao::Digita && a.tipo != Acao::Pesquisa)
                casos.append({a, e});
    g_acoes += int(casos.size());
    qInfo("%s: %d acoes, %d delas depois de digitar numa entrada", qPrintable(celula), int(casos.size()),
          int(casos.size() - acoes.size()));

    QStringList falhas;
    for (const auto &[a, digitado] : std::as_const(casos)) {
        const QString descricao = digitado < 0
            ? a.descricao()
            : entradas[digitado].descricao() + QStringLiteral(", depois ") + a.descricao();
        QString porque;
        bool feita = false;
        const Visita v = visita(amb, c, [&](QWidget *janela, QWidget *area) {
            if (digitado >= 0)
                executa(janela, entradas[digitado], linha);
            feita = janela->isVisible() && executa(janela, a, linha, &porque);
        });
        const QStringList depois = amb.retrato();
        QStringList problemas;
        if (!v.chegou)
            problemas << QStringLiteral("a tela não abriu");
        else if (!feita)
            qInfo("  %s: não feita (%s)", qPrintable(descricao), qPrintable(porque));
        if (depois != antes)
            problemas << QStringLiteral("linhas mudaram:\n      ")
                    + diferenca(antes, depois).join(QLatin1String("\n      "));
        if (!v.internas.isEmpty())
            problemas << QStringLiteral("texto do banco na tela: ") + v.internas.join(QLatin1String(" | "));
        if (!v.transacoes.isEmpty())
            problemas << QStringLiteral("transação aberta: ") + v.transacoes.join(QLatin1String(" | "));
        if (qEnvironmentVariableIsSet("ERP_MATRIZ_VERBOSO"))
            qInfo("  %s -> %s", qPrintable(descricao), qPrintable(v.janelas.join(QLatin1String(" | "))));
        if (!problemas.isEmpty())
            falhas << QStringLiteral("%1 / %2 [janelas: %3]: %4")
                          .arg(celula, descricao, v.janelas.join(QLatin1String(" | ")),
                               problemas.join(QLatin1String("; ")));
        if (depois != antes || amb.tudo() != inicio)
            amb.reinicia(); // the next action starts from the demo data again
    }
    // Each in full (a failure's message is cut at its length limit).
    for (const QString &f : std::as_const(falhas))
        qInfo("FALHA %s", qPrintable(f));
    QVERIFY2(falhas.isEmpty(),
             qPrintable(QStringLiteral("%1 ações mudaram linhas travadas ou mostraram o texto do"
                                       " banco (as linhas FALHA acima)")
                            .arg(falhas.size())));
}

QTEST_MAIN(TstMatriz)
#include "tst_matriz.moc"
