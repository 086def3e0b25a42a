// A person at random at the module's screens, as the host runs them on the
// demo data: at each step one visible, enabled control of the window that
// waits for the person is clicked, double-clicked or typed into (a value
// from a table of good and bad ones), or a key is pressed (Enter, Escape,
// F3, Insert, Ctrl+Del, Tab, Ctrl+S), or a message is answered with any of
// its buttons. After every step: no message shows the database's own text,
// no transaction is open while a window waits, the locked records read as
// before, and what a "Grava" saved without a word is what the database
// holds. A crash or a hang ends the run.
//
// The seeds of CI are fixed. ERP_PESSOA_SEMENTE replays one seed,
// ERP_PESSOA_PASSOS sets the steps of each run (a long run: 20000). The
// steps of a run are written to acaso-<seed>.txt as they are taken, and a
// failure prints its seed and its last steps.

#include "Telas.h"

#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTextStream>
#include <QUrl>
#include <random>

using namespace pessoa;
using namespace telas;

namespace {

// What a person types: codes that exist and codes that do not, numbers the
// columns hold and numbers they do not, dates, words, quotes.
const QStringList kValores{QStringLiteral("1"),
                           QStringLiteral("2"),
                           QStringLiteral("10"),
                           QStringLiteral("1001"),
                           QStringLiteral("1017"),
                           QStringLiteral("0"),
                           QStringLiteral("-5"),
                           QStringLiteral("3,5"),
                           QStringLiteral("abc"),
                           QString(),
                           QStringLiteral(" "),
                           QStringLiteral("99999999999999999"),
                           QStringLiteral("1e20"),
                           QStringLiteral("31022025"),
                           QStringLiteral("01012030"),
                           QStringLiteral("MANUT"),
                           QStringLiteral("%"),
                           QStringLiteral("'; DROP TABLE x; --"),
                           u("Ação e pão"),
                           QString(300, QLatin1Char('X'))};

const QList<QKeyCombination> kTeclas{
    Qt::Key_Return, Qt::Key_Escape,      Qt::Key_F3, Qt::Key_Insert, Qt::CTRL | Qt::Key_Delete,
    Qt::Key_Tab,    Qt::CTRL | Qt::Key_S};

// The records no route may change: approved, in purchasing and written-off
// loose requests, closed batches whose requests are decided, the type of a
// batch with requests; for a user who may change nothing, every row.
QString retratoTravado(bool soConsulta)
{
    if (soConsulta)
        return retratoDeTudo();
    QStringList partes;
    for (int n : {14, 16, 17, 18, 20})
        partes << retratoDaSolicitacao(n).remove(QStringLiteral(" ORDER BY 1"));
    for (int l : {2, 3, 8})
        partes << retratoDoLote(l).remove(QStringLiteral(" ORDER BY 1"));
    // A batch's requests are of the batch's type; batch 1 (with requests)
    // keeps its type while it exists.
    partes << retratoDoTipo(1, 1).remove(QStringLiteral(" ORDER BY 1"))
           << QStringLiteral("SELECT 'lote ' || l.id_solicitacao_lote || ' do tipo ' || l.tipo || ' com a solicitacao '"
                             " || s.numero_solicitacao || ' do tipo ' || s.tipo FROM velta_mat.solicitacao_lote l"
                             " JOIN velta_mat.solicitacao_compra s USING (id_solicitacao_lote) WHERE s.tipo <> l.tipo");
    return QStringLiteral("SELECT * FROM (") + partes.join(QStringLiteral(" UNION ALL "))
        + QStringLiteral(") t ORDER BY 1");
}

bool impressao(const QWidget *w)
{
    return w->inherits("QPrintPreviewDialog") || w->inherits("QPrintDialog") || w->inherits("QPageSetupDialog");
}

class Passeio : public QObject {
public:
    Passeio(Modulo &m, unsigned semente, int passos, bool soConsulta, QString arquivo)
        : m_modulo(m),
          m_rng(semente),
          m_semente(semente),
          m_limite(passos),
          m_retratoSql(retratoTravado(soConsulta)),
          m_arquivo(std::move(arquivo)),
          m_trilha(QStringLiteral("acaso-%1.txt").arg(semente))
    {
        m_trilha.open(QIODevice::WriteOnly | QIODevice::Truncate);
        m_antes = linhas(m.banco(), m_retratoSql);
        QSqlQuery q(m.conexaoDoModulo());
        m_pid = q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toInt() : 0;
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { ocioso(); });
    }

    bool terminou() const { return m_terminou; }
    int passos() const { return m_passo; }
    const QStringList &falhas() const { return m_falhas; }
    QStringList ultimos(int n) const { return m_passos.mid(std::max<qsizetype>(0, m_passos.size() - n)); }
    int travadas() const { return int(m_antes.size()); }
    // The saves that said nothing, whose rows were compared with the screen.
    int gravacoes() const { return m_gravacoes; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (w->isWindow() && w->isModal())
                m_janelasDesdeGrava = true;
        }
        return false;
    }

private:
    void ocioso()
    {
        if (m_agendado)
            return;
        m_agendado = true;
        QMetaObject::invokeMethod(
            this, [this] { passo(); }, Qt::QueuedConnection);
    }

    int sorteia(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    void anota(const QString &texto)
    {
        const QString linha = QStringLiteral("%1: %2").arg(m_passo).arg(texto);
        m_passos << linha;
        m_trilha.write(linha.toUtf8() + '\n');
        m_trilha.flush();
    }

    // A failure is noted with the steps that led to it, and the walk goes on
    // (a locked record that changed is the new picture), so that one run
    // finds more than its first fault; the same fault is noted once.
    void falhou(const QString &porque)
    {
        const QString tipo = porque.left(90);
        if (m_tipos.contains(tipo))
            return;
        m_tipos << tipo;
        m_falhas << QStringLiteral("passo %1: %2\n      depois de:\n        %3")
                        .arg(m_passo)
                        .arg(porque, ultimos(12).join(QLatin1String("\n        ")));
    }

    void passo()
    {
        m_agendado = false;
        if (m_terminou || m_passo >= m_limite) {
            m_terminou = true;
            fechaJanelasModais(); // the loops of the open windows end
            return;
        }
        confere();
        ++m_passo;
        age();
    }

    // The invariants, on the screen as the last step left it.
    void confere()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal) {
            QSqlQuery q(m_modulo.banco().db());
            if (q.exec(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = %1").arg(m_pid)) && q.next()
                && q.value(0).toString().contains(QLatin1String("transaction")))
                falhou(QStringLiteral("%1 espera pela pessoa com a sessão do módulo \"%2\"")
                           .arg(nomeDoControle(modal), q.value(0).toString()));
            QString texto;
            if (auto *caixa = qobject_cast<QMessageBox *>(modal))
                texto = caixa->text() + QLatin1Char(' ') + caixa->informativeText();
            else if (modal->objectName() == QLatin1String("F_Erro"))
                for (QPlainTextEdit *e : modal->findChildren<QPlainTextEdit *>())
                    texto += e->toPlainText();
            if (textoInterno(texto))
                falhou(QStringLiteral("a mensagem mostra o texto do banco: ") + texto);
        }
        const QStringList depois = linhas(m_modulo.banco(), m_retratoSql);
        if (depois != m_antes) {
            const QStringList d = diferenca(m_antes, depois);
            falhou(QStringLiteral("um registro travado mudou (%1):\n      ")
                       .arg(d.value(0).section(QLatin1Char(' '), 0, 2))
                   + d.join(QLatin1String("\n      ")));
            m_antes = depois;
        }
        if (m_gravou && !m_janelasDesdeGrava && m_gravou->isVisible()) {
            ++m_gravacoes;
            confereGravado(m_gravou);
        }
        m_gravou = nullptr;
    }

    // What the screen shows after a "Grava" that said nothing is what the
    // row holds.
    void confereGravado(QWidget *janela)
    {
        auto texto = [janela](const char *nome) {
            QWidget *w = controle(janela, QString::fromLatin1(nome));
            if (auto *l = qobject_cast<QLineEdit *>(w))
                return l->text();
            if (auto *p = qobject_cast<QPlainTextEdit *>(w))
                return p->toPlainText();
            if (auto *l = qobject_cast<QLabel *>(w))
                return l->text();
            return QString();
        };
        QStringList tela, sql;
        QString chave;
        if (janela->objectName() == kSolicitacao) {
            chave = texto("DBEdit7");
            tela << texto("DBMemo1") << texto("DBEdit5") << texto("DBEdit3");
            sql << QStringLiteral("coalesce(observacao, '') || '|' || coalesce(marca, '') || '|' || quantidade"
                                  " FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = %1");
        } else if (janela->objectName() == kLote) {
            chave = texto("txtLote");
            tela << texto("dbmmUsoInterno") << texto("edtDescricao");
            sql << QStringLiteral("coalesce(uso_interno, '') || '|' || coalesce(descricao, '')"
                                  " FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = %1");
        }
        bool ok = false;
        const int n = chave.toInt(&ok);
        if (!ok || sql.isEmpty())
            return;
        const QString banco = m_modulo.valor(QStringLiteral("SELECT ") + sql[0].arg(n)).toString();
        QStringList partes = banco.split(QLatin1Char('|'));
        if (janela->objectName() == kSolicitacao && partes.size() == 3) {
            // The quantity as the entry writes it.
            const double naTela = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(tela[2]);
            if (naTela == partes[2].toDouble())
                partes[2] = tela[2];
        }
        if (partes != tela)
            falhou(QStringLiteral("\"Grava\" em %1 %2 sem aviso, mas a tela mostra \"%3\" e o banco tem \"%4\"")
                       .arg(janela->objectName())
                       .arg(n)
                       .arg(tela.join(QLatin1Char('|')), partes.join(QLatin1Char('|'))));
    }

    void age()
    {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            QList<QAction *> itens;
            for (QAction *a : menu->actions())
                if (!a->isSeparator() && a->isVisible() && a->isEnabled() && !a->menu())
                    itens << a;
            if (itens.isEmpty() || sorteia(5) == 0) {
                anota(QStringLiteral("menu: Escape"));
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            QAction *a = itens[sorteia(int(itens.size()))];
            anota(QStringLiteral("menu: ") + (a->objectName().isEmpty() ? a->text() : a->objectName()));
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
            return;
        }
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela) {
            janela = pessoa::janela(kLista);
            if (!janela) {
                anota(QStringLiteral("abre a lista"));
                m_modulo.abreLista();
                return;
            }
        }
        const QString onde = nomeDoControle(janela);
        if (auto *caixa = qobject_cast<QMessageBox *>(janela)) {
            const QList<QAbstractButton *> botoes = caixa->buttons();
            QAbstractButton *b = botoes.value(sorteia(int(botoes.size())));
            anota(QStringLiteral("responde \"%1\" a \"%2\"").arg(b ? b->text() : QString(), caixa->text()));
            if (b)
                clica(b);
            return;
        }
        if (impressao(janela)) {
            anota(onde + QStringLiteral(": Escape"));
            qobject_cast<QDialog *>(janela)->reject();
            return;
        }
        if (auto *arquivos = qobject_cast<QFileDialog *>(janela)) {
            if (sorteia(4) == 0) {
                anota(onde + QStringLiteral(": cancela"));
                arquivos->reject();
            } else {
                anota(onde + QStringLiteral(": escolhe ") + m_arquivo);
                arquivos->selectFile(m_arquivo);
                static_cast<QDialog *>(arquivos)->accept();
            }
            return;
        }
        ageNaJanela(janela, onde);
    }

    void ageNaJanela(QWidget *janela, const QString &onde)
    {
        QList<QWidget *> alvos;
        for (QWidget *w : janela->findChildren<QWidget *>()) {
            if (w->window() != janela || !w->isVisible() || !w->isEnabled())
                continue;
            const bool entrada = (qobject_cast<QLineEdit *>(w) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget())
                                  && !qobject_cast<QComboBox *>(w->parentWidget()))
                || qobject_cast<QPlainTextEdit *>(w);
            const bool botao = qobject_cast<QAbstractButton *>(w) && !qobject_cast<QTabBar *>(w->parentWidget())
                && !w->parentWidget()->inherits("QAbstractItemView");
            if (entrada || botao || qobject_cast<QTableView *>(w) || qobject_cast<QTabBar *>(w)
                || qobject_cast<QComboBox *>(w))
                alvos << w;
        }
        // A key where the focus is, a fifth of the time.
        if (alvos.isEmpty() || sorteia(5) == 0) {
            const QKeyCombination k = kTeclas[sorteia(int(kTeclas.size()))];
            anota(QStringLiteral("%1: tecla %2").arg(onde, QKeySequence(k).toString()));
            marcaGrava(janela, k == (Qt::CTRL | Qt::Key_S));
            pressiona(janela, k);
            return;
        }
        QWidget *w = alvos[sorteia(int(alvos.size()))];
        const QString nome = nomeDoControle(w);
        if (auto *v = qobject_cast<QTableView *>(w)) {
            const int linhas = v->model() ? v->model()->rowCount() : 0;
            const int modo = sorteia(4);
            if (linhas == 0 || modo == 3) {
                anota(QStringLiteral("%1: menu de %2").arg(onde, nome));
                QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(10, 10),
                                    v->viewport()->mapToGlobal(QPoint(10, 10)));
                QApplication::sendEvent(v->viewport(), &e);
                return;
            }
            const int r = sorteia(linhas);
            int c = 0;
            while (c < v->model()->columnCount() - 1 && v->isColumnHidden(c))
                ++c;
            anota(QStringLiteral("%1: %2 na linha %3 de %4")
                      .arg(onde,
                           modo == 0       ? u("clique")
                               : modo == 1 ? u("duplo clique")
                                           : u("clique e tecla"))
                      .arg(r)
                      .arg(nome));
            if (modo == 2) {
                clicaCelula(v, r, c);
                const QKeyCombination k = kTeclas[sorteia(int(kTeclas.size()))];
                anota(QStringLiteral("%1: tecla %2").arg(onde, QKeySequence(k).toString()));
                if (v->isVisible())
                    QTest::keyClick(v, k.key(), k.keyboardModifiers());
            } else {
                clicaCelula(v, r, c, modo == 1);
            }
            return;
        }
        if (auto *abas = qobject_cast<QTabBar *>(w)) {
            const int i = sorteia(abas->count());
            anota(QStringLiteral("%1: aba %2").arg(onde, abas->tabText(i)));
            QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(i).center());
            return;
        }
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            anota(QStringLiteral("%1: escolhe outro item de %2").arg(onde, nome));
            combo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(combo, sorteia(2) ? Qt::Key_Down : Qt::Key_Up);
            return;
        }
        if (qobject_cast<QAbstractButton *>(w)) {
            anota(QStringLiteral("%1: clique em %2").arg(onde, nome));
            marcaGrava(janela, nome == QLatin1String("B_Grava"));
            clica(w);
            return;
        }
        // An entry: a value typed, then Tab, Enter or nothing.
        const QString valor = kValores[sorteia(int(kValores.size()))];
        const int depois = sorteia(3);
        anota(QStringLiteral("%1: digita \"%2\" em %3%4")
                  .arg(onde, valor.size() > 20 ? valor.left(3) + QStringLiteral("...(%1)").arg(valor.size()) : valor,
                       nome,
                       depois == 0       ? QStringLiteral(" e Tab")
                           : depois == 1 ? QStringLiteral(" e Enter")
                                         : QString()));
        if (!(w->focusPolicy() & Qt::ClickFocus)) {
            clica(w);
            return;
        }
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        if (!w->hasFocus())
            return;
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        const auto *l = qobject_cast<QLineEdit *>(w);
        if (valor.isEmpty() || (l && !l->inputMask().isEmpty()))
            QTest::keyClick(w, Qt::Key_Delete);
        if (l && !l->inputMask().isEmpty())
            QTest::keyClick(w, Qt::Key_Home);
        teclas(w, valor);
        if (depois < 2 && w->isVisible() && janela->isVisible())
            pressiona(janela, depois == 0 ? Qt::Key_Tab : Qt::Key_Return);
    }

    void marcaGrava(QWidget *janela, bool grava)
    {
        m_gravou = grava ? janela : nullptr;
        m_janelasDesdeGrava = false;
    }

    Modulo &m_modulo;
    std::mt19937 m_rng;
    unsigned m_semente;
    int m_limite;
    int m_passo = 0;
    int m_pid = 0;
    int m_gravacoes = 0;
    bool m_agendado = false;
    bool m_terminou = false;
    QString m_retratoSql, m_arquivo;
    QStringList m_falhas, m_tipos;
    QStringList m_antes, m_passos;
    QFile m_trilha;
    QPointer<QWidget> m_gravou;
    bool m_janelasDesdeGrava = false;
};

} // namespace

class TstAcaso : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_arredores.reset(); }
    void aoAcaso_data();
    void aoAcaso();

private:
    std::unique_ptr<telas::Arredores> m_arredores;
};

void TstAcaso::initTestCase()
{
    m_arredores = std::make_unique<telas::Arredores>();
    QVERIFY(m_arredores->pronto());
}

void TstAcaso::aoAcaso_data()
{
    QTest::addColumn<unsigned>("semente");
    QTest::addColumn<QString>("usuario");
    const QString uma = qEnvironmentVariable("ERP_PESSOA_SEMENTE");
    const QList<unsigned> sementes = uma.isEmpty() ? QList<unsigned>{1, 2, 3, 4, 5, 6} : QList<unsigned>{uma.toUInt()};
    // Every third seed is a user who may change nothing.
    for (unsigned s : sementes)
        QTest::newRow(qPrintable(QStringLiteral("semente %1").arg(s)))
            << s << (s % 3 == 0 ? QStringLiteral("FABIO") : QStringLiteral("ANA"));
}

void TstAcaso::aoAcaso()
{
    QFETCH(unsigned, semente);
    QFETCH(QString, usuario);
    const int passos
        = qEnvironmentVariableIsSet("ERP_PESSOA_PASSOS") ? qEnvironmentVariableIntValue("ERP_PESSOA_PASSOS") : 250;
    Modulo m(usuario);
    anexaNasTravadas(m.banco());
    QVERIFY(m.abreLista());
    Passeio p(m, semente, passos, usuario == QLatin1String("FABIO"), m_arredores->arquivo());
    QVERIFY(p.travadas() > 0);
    // A limit against a hung run, not a wait: the run ends by its steps.
    const bool terminou
        = espera([&] { return p.terminou() && !QApplication::activeModalWidget(); }, std::max(300000, passos * 2000));
    qInfo("semente %u (%s): %d passos, %d gravações conferidas com o banco", semente, qPrintable(usuario), p.passos(),
          p.gravacoes());
    const QString reproducao
        = QStringLiteral("\n  reproduza com ERP_PESSOA_SEMENTE=%1 ERP_PESSOA_PASSOS=<passo>; os passos estão em"
                         " acaso-%1.txt")
              .arg(semente);
    QVERIFY2(
        terminou,
        qPrintable(QStringLiteral("o passeio parou no passo %1 (travou?); os últimos passos:\n    ").arg(p.passos())
                   + p.ultimos(40).join(QLatin1String("\n    ")) + reproducao));
    // Printed and written whole (a failure's message is cut at its length
    // limit, and a long run's output at the number of messages).
    QFile registro(QStringLiteral("acaso-%1-falhas.txt").arg(semente));
    if (registro.open(QIODevice::WriteOnly | QIODevice::Truncate))
        registro.write(p.falhas().join(QLatin1String("\n\n")).toUtf8());
    for (const QString &f : p.falhas())
        qInfo("FALHA semente %u, %s", semente, qPrintable(f));
    QVERIFY2(p.falhas().isEmpty(),
             qPrintable(QStringLiteral("%1 falhas (as linhas FALHA acima e acaso-%2-falhas.txt)")
                            .arg(p.falhas().size())
                            .arg(semente)
                        + reproducao));
}

// A long run takes longer than the test library gives a test function by
// default: its limit grows with the steps asked for (a limit against a hung
// run all the same).
int main(int argc, char **argv)
{
    const int passos = qEnvironmentVariableIntValue("ERP_PESSOA_PASSOS");
    if (passos > 0 && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(std::max(300000, passos * 100)));
    QApplication app(argc, argv);
    TstAcaso teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_acaso.moc"
