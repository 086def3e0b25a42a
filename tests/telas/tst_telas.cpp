// Every screen of the real library, as the host opens it on the demo data,
// in the three languages at the scale the run is given (QT_SCALE_FACTOR, one
// run per scale): each window is written as a picture into the build tree
// and read from its widgets. No text may be cut, no window may open larger
// than a 1366 x 768 screen, and no entry that takes no typing may look like
// one that does.

#include "Modulo.h"
#include "Telas.h"
#include "Vistoria.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace pessoa;
using namespace telas;

namespace {

QString escala() { return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1.0")); }

QString pastaDasFiguras(const QString &idioma) { return QStringLiteral(ERP_TELAS_DIR "/%1-%2").arg(idioma, escala()); }

// The list's column titles and origin word as the session's language shows
// them.
QString daLista(const char *texto) { return QCoreApplication::translate("TF_SolicitacaoCompraLote", texto); }

int coluna(QTableView *v, const QString &titulo)
{
    for (int c = 0; v && c < v->model()->columnCount(); ++c)
        if (v->model()->headerData(c, Qt::Horizontal).toString() == titulo)
            return c;
    return -1;
}

// The row of the list with that batch (or loose request).
int linhaNaLista(QTableView *grade, int chave, bool lote)
{
    const int cChave = coluna(grade, daLista("Chave"));
    const int cNumero = coluna(grade, daLista("Nº Solicitação"));
    const int cOrigem = coluna(grade, daLista("Origem"));
    for (int r = 0; grade && r < grade->model()->rowCount(); ++r) {
        const bool ehLote = grade->model()->index(r, cOrigem).data().toString() == daLista("Lote");
        if (ehLote == lote && grade->model()->index(r, lote ? cChave : cNumero).data().toInt() == chave)
            return r;
    }
    return -1;
}

bool escolheNaLista(QWidget *lista, int chave, bool lote)
{
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    const int linha = linhaNaLista(grade, chave, lote);
    if (linha < 0) {
        QTest::qFail(qPrintable(QStringLiteral("a linha %1 não está na lista").arg(chave)), __FILE__, __LINE__);
        return false;
    }
    return clicaCelula(grade, linha, 0);
}

// A click on the button of the message box that answers as `papel` does
// (the captions are in the session's language).
void respondeComo(QMessageBox *caixa, QMessageBox::ButtonRole papel)
{
    for (QAbstractButton *b : caixa->buttons())
        if (caixa->buttonRole(b) == papel) {
            QVERIFY(clica(b));
            return;
        }
    QVERIFY(clica(caixa->escapeButton() ? caixa->escapeButton() : caixa->buttons().constFirst()));
}

} // namespace

class TstTelas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void telas_data();
    void telas();

private:
    // Writes the window's picture and notes what is wrong with it.
    void olha(QWidget *janela, const QString &nome);
    // Opens the lookup of each entry of the window that a person can type
    // a code into, with F3.
    void pesquisas(QWidget *janela, const QString &tela, const QStringList &entradas);
    void modaisDoRoteiro(Janelas &j);

    QString m_idioma;
    QString m_contexto; // what the next window that opens is
    QMessageBox::ButtonRole m_resposta = QMessageBox::NoRole;
    QStringList m_problemas;
    QStringList m_olhadas;
};

void TstTelas::olha(QWidget *janela, const QString &nome)
{
    assenta();
    const QString pasta = pastaDasFiguras(m_idioma);
    QVERIFY(QDir().mkpath(pasta));
    QVERIFY(janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png"))));
    m_olhadas << nome;
    const QString onde = QStringLiteral("%1 (%2, %3, idioma %4, escala %5)")
                             .arg(nome, janela->objectName(), janela->windowTitle(), m_idioma, escala());
    QStringList achados = vistoria::textosCortados(janela);
    if (const QString t = vistoria::tamanhoDemais(janela); !t.isEmpty())
        achados << t;
    achados << vistoria::parecemEditaveis(janela) << vistoria::semMoldura(janela);
    for (const QString &a : std::as_const(achados))
        m_problemas << onde + QStringLiteral(": ") + a;
}

void TstTelas::pesquisas(QWidget *janela, const QString &tela, const QStringList &entradas)
{
    for (const QString &nome : entradas) {
        auto *e = qobject_cast<QLineEdit *>(controle(janela, nome));
        if (!e || !e->isVisible() || !e->isEnabled() || e->isReadOnly())
            continue;
        QTest::mouseClick(e, Qt::LeftButton);
        m_contexto = QStringLiteral("pesquisa-%1-%2").arg(tela, nome);
        pressiona(janela, Qt::Key_F3);
        QVERIFY2(m_olhadas.contains(m_contexto), qPrintable(m_contexto + QStringLiteral(": F3 não abriu a pesquisa")));
    }
    m_contexto = tela;
}

// The windows the road opens over the screens: each is looked at under the
// name of the step that opened it, then left as a person leaves it.
void TstTelas::modaisDoRoteiro(Janelas &j)
{
    j.sempreQue([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                [this](QWidget *w) {
                    olha(w, QStringLiteral("mensagem-") + m_contexto);
                    respondeComo(static_cast<QMessageBox *>(w), m_resposta);
                });
    j.sempreQue([](QWidget *w) { return w->objectName() == kErro; },
                [this](QWidget *w) {
                    olha(w, QStringLiteral("erro-") + m_contexto);
                    QVERIFY(clica(controle(w, QStringLiteral("SpeedButton1"))));
                });
    j.sempreQue(
        [](QWidget *w) {
            return !qobject_cast<QMessageBox *>(w) && w->objectName() != kErro && w->objectName() != kLote
                && w->objectName() != kSolicitacao;
        },
        [this](QWidget *w) {
            olha(w, m_contexto);
            pressiona(w, Qt::Key_Escape);
            if (w->isVisible())
                QVERIFY(clica(controle(w, QStringLiteral("B_Sair"))));
        });
}

void TstTelas::telas_data()
{
    QTest::addColumn<int>("idioma");
    QTest::newRow("pt") << 1;
    QTest::newRow("es") << 2;
    QTest::newRow("en") << 3;
}

void TstTelas::telas()
{
    QFETCH(int, idioma);
    m_idioma = QString::fromLatin1(QTest::currentDataTag());
    m_problemas.clear();
    m_olhadas.clear();
    Modulo m(QStringLiteral("ANA"), 1, idioma);
    // Request 19 (a direct application) awaiting approval, so the list shows it.
    m.banco().exec(
        QStringLiteral("UPDATE velta_mat.solicitacao_compra SET aprovado = 'P' WHERE numero_solicitacao = 19"));
    // The on-line posting of a request refuses the quantity 7, leaving two
    // reasons, as the accounting does when it fails.
    m.banco().exec(QStringLiteral(
        "CREATE FUNCTION velta_mat.contabiliza_solicitacao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
        " IF NEW.quantidade = 7 THEN"
        " CALL pkg_inconsistencia_contabil.registra_inconsistencia(NEW.codigo_empresa, localtimestamp(0),"
        " NEW.numero_solicitacao, 'SOLICITAÇÃO DE COMPRA', 'SC ' || NEW.numero_solicitacao,"
        " 'Conta contábil 11301 sem centro de custo no exercício');"
        " CALL pkg_inconsistencia_contabil.registra_inconsistencia(NEW.codigo_empresa, localtimestamp(0),"
        " NEW.numero_solicitacao, 'SOLICITAÇÃO DE COMPRA', 'SC ' || NEW.numero_solicitacao,"
        " 'Objeto de custo 10 encerrado para lançamentos');"
        " RAISE EXCEPTION 'CTB_ONLINE falha na contabilização da solicitação %', NEW.numero_solicitacao;"
        " END IF; RETURN NEW; END $$"));
    m.banco().exec(QStringLiteral("CREATE TRIGGER contabiliza_solicitacao BEFORE UPDATE ON velta_mat.solicitacao_compra"
                                  " FOR EACH ROW EXECUTE FUNCTION velta_mat.contabiliza_solicitacao()"));
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    olha(lista, QStringLiteral("lista"));
    Janelas j;
    modaisDoRoteiro(j);

    const QStringList doLote{QStringLiteral("dbedtAlmoxarifado"), QStringLiteral("dbedtSolicitante"),
                             QStringLiteral("dbedtOrdemSErvico")};
    const QStringList daSolicitacao{QStringLiteral("DBEdit1"),        QStringLiteral("DBEdit13"),
                                    QStringLiteral("DBEdit11"),       QStringLiteral("DBEdit2"),
                                    QStringLiteral("DBEdit14"),       QStringLiteral("DBEdit12"),
                                    QStringLiteral("edtOrdemServico")};
    auto abreLinhaDoLote = [](QWidget *lote) {
        QTableView *grade = gradeDe(lote, QStringLiteral("cxGridSolicitacaoDBTableView1"));
        QVERIFY(grade && grade->model()->rowCount() > 0);
        QVERIFY(clicaCelula(grade, 0, 1, true));
    };
    auto sai = [](QWidget *w) { QVERIFY(clica(controle(w, QStringLiteral("B_Sair")))); };

    // The open batch 1: its lookups, the question "Fechar" asks, and its
    // first request.
    j.quando(kLote, [&](QWidget *lote) {
        olha(lote, QStringLiteral("lote-aberto"));
        pesquisas(lote, QStringLiteral("lote"), doLote);
        m_contexto = QStringLiteral("fechar-lote");
        QVERIFY(clica(controle(lote, QStringLiteral("btnFecharReabrir"))));
        m_contexto = QStringLiteral("lote-aberto");
        abreLinhaDoLote(lote);
        sai(lote);
    });
    j.quando(kSolicitacao, [&](QWidget *s) {
        olha(s, QStringLiteral("solicitacao-do-lote"));
        pesquisas(s, QStringLiteral("solicitacao"), daSolicitacao);
        sai(s);
    });
    QVERIFY(escolheNaLista(lista, 1, true));
    QVERIFY(clica(controle(lista, QStringLiteral("B_Altera"))));
    QVERIFY(espera([&] { return j.executados() == 2 && !QApplication::activeModalWidget(); }));

    // The closed batch 2 and its request in purchasing, only looked at.
    j.quando(kLote, [&](QWidget *lote) {
        olha(lote, QStringLiteral("lote-fechado"));
        abreLinhaDoLote(lote);
        sai(lote);
    });
    j.quando(kSolicitacao, [&](QWidget *s) {
        olha(s, QStringLiteral("solicitacao-lote-fechado"));
        sai(s);
    });
    QVERIFY(escolheNaLista(lista, 2, true));
    QVERIFY(clica(controle(lista, QStringLiteral("B_Altera"))));
    QVERIFY(espera([&] { return j.executados() == 4 && !QApplication::activeModalWidget(); }));

    // Loose request 13: its lookups, the pending requests, the attachments.
    j.quando(kSolicitacao, [&](QWidget *s) {
        olha(s, QStringLiteral("solicitacao-avulsa"));
        pesquisas(s, QStringLiteral("avulsa"), daSolicitacao);
        m_contexto = QStringLiteral("pendentes");
        QVERIFY(clica(controle(s, QStringLiteral("B_SolicitacoesPendentes"))));
        auto *paginas = qobject_cast<QTabWidget *>(controle(s, QStringLiteral("PageControl1")));
        QVERIFY(paginas);
        const int anexos = paginas->indexOf(controle(s, QStringLiteral("TabSheet2")));
        QVERIFY(anexos >= 0);
        QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          paginas->tabBar()->tabRect(anexos).center());
        QCOMPARE(paginas->currentIndex(), anexos);
        olha(s, QStringLiteral("solicitacao-anexos"));
        // The quantity the posting refuses, saved: the list of the
        // accounting inconsistencies it left.
        QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, Qt::NoModifier, paginas->tabBar()->tabRect(0).center());
        QVERIFY(digita(controle(s, QStringLiteral("DBEdit3")), QStringLiteral("7")));
        m_contexto = QStringLiteral("inconsistencias");
        QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
        QVERIFY(m_olhadas.contains(QStringLiteral("inconsistencias")));
        m_contexto = QStringLiteral("sair-avulsa");
        sai(s);
    });
    QVERIFY(escolheNaLista(lista, 13, false));
    QVERIFY(clica(controle(lista, QStringLiteral("B_Altera"))));
    QVERIFY(espera([&] { return j.executados() == 5 && !QApplication::activeModalWidget(); }));

    // Loose request 18, approved: nothing of it can change.
    j.quando(kSolicitacao, [&](QWidget *s) {
        olha(s, QStringLiteral("solicitacao-decidida"));
        sai(s);
    });
    QVERIFY(escolheNaLista(lista, 18, false));
    QVERIFY(clica(controle(lista, QStringLiteral("B_Altera"))));
    QVERIFY(espera([&] { return j.executados() == 6 && !QApplication::activeModalWidget(); }));

    // Loose request 19, a direct application: the lookups of the account,
    // the cost object and the service order.
    j.quando(kSolicitacao, [&](QWidget *s) {
        olha(s, QStringLiteral("solicitacao-aplicacao-direta"));
        pesquisas(s, QStringLiteral("aplicacao-direta"), daSolicitacao);
        m_contexto = QStringLiteral("sair-aplicacao-direta");
        sai(s);
    });
    QVERIFY(escolheNaLista(lista, 19, false));
    QVERIFY(clica(controle(lista, QStringLiteral("B_Altera"))));
    QVERIFY(espera([&] { return j.executados() == 7 && !QApplication::activeModalWidget(); }));

    // Deleting batch 2, whose requests are in purchasing: the question, then
    // the server's refusal in the error dialog.
    m_contexto = QStringLiteral("excluir-lote");
    m_resposta = QMessageBox::YesRole;
    QVERIFY(escolheNaLista(lista, 2, true));
    QVERIFY(clica(controle(lista, QStringLiteral("B_Exclui"))));
    QVERIFY(espera([&] { return m_olhadas.contains(QStringLiteral("erro-excluir-lote")); }, 60000));
    QVERIFY(espera([] { return !QApplication::activeModalWidget(); }));
    m_resposta = QMessageBox::NoRole;

    // The filter: the list keeps its button hidden, so no person reaches
    // it there; shown here to be looked at.
    if (auto *filtro = qobject_cast<QAbstractButton *>(controle(lista, QStringLiteral("B_Filtro")))) {
        filtro->setEnabled(true);
        filtro->show();
        m_contexto = QStringLiteral("filtro");
        QVERIFY(clica(filtro));
        QVERIFY(espera([] { return !QApplication::activeModalWidget(); }));
        filtro->hide();
        filtro->setEnabled(false);
    }

    QVERIFY2(j.inesperadas().isEmpty(), qPrintable(j.inesperadas().join(QLatin1String(" | "))));
    qInfo("%s %s: %s", qPrintable(m_idioma), qPrintable(escala()), qPrintable(m_olhadas.join(QLatin1String(", "))));
    for (const QString &p : std::as_const(m_problemas))
        qWarning("%s", qPrintable(p));
    QVERIFY2(m_problemas.isEmpty(), qPrintable(QStringLiteral("%1 problemas").arg(m_problemas.size())));
}

// The scale is read when the application starts; the screen is a desk's
// 1366 x 768 one.
int main(int argc, char **argv)
{
    const QString config = QStringLiteral(ERP_TELAS_DIR "/tela-%1.json").arg(escala());
    QDir().mkpath(QStringLiteral(ERP_TELAS_DIR));
    QFile f(config);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"windowFrameMargins": true, "screens": [{"name": "mesa", "x": 0, "y": 0, "width": 1366,
                    "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(config).toLocal8Bit());
    QApplication app(argc, argv);
    TstTelas t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_telas.moc"
