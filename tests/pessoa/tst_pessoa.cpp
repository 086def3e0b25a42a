// A person at the module's screens, as the host runs them on the demo data:
// the mouse clicks the real buttons and cells, the keyboard types into the
// control that has the focus and presses the shortcuts on the window, and
// each message stays on the screen while the test looks at the database
// from a connection of its own, then is answered as a person would.

#include "Modulo.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QTabWidget>

using namespace pessoa;

namespace {

const QString kLista = QStringLiteral("F_SolicitacaoCompraLote");
const QString kLote = QStringLiteral("F_SolicitacaoCompraLoteDetalhe");
const QString kSolicitacao = QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario");
const QString kEnvelope = QStringLiteral("Envelope Pardo A4"); // request 3 of the open batch 1

QString u(const char *s) { return QString::fromUtf8(s); }

// Whoever else works on the database: a connection of its own, as another
// user's session is.
class OutraSessao {
public:
    explicit OutraSessao(TestDb &t) : m_db(t.connectAs(QStringLiteral("postgres"), QStringLiteral("outra_sessao"))) { }
    ~OutraSessao()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra_sessao"));
    }
    // Takes the locks of `linhas` (statements "SELECT ... FOR UPDATE NOWAIT")
    // in one transaction and gives them back; the error of the first that
    // could not, or empty.
    QString trava(const QStringList &linhas)
    {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("BEGIN"));
        QString erro;
        for (const QString &l : linhas)
            if (!q.exec(l)) {
                erro = q.lastError().text();
                break;
            }
        q.exec(QStringLiteral("ROLLBACK"));
        return erro;
    }
    // The state of a server session ("idle", "idle in transaction", ...).
    QString estadoDe(int pid)
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = %1").arg(pid)) || !q.next())
            return QStringLiteral("?");
        return q.value(0).toString();
    }
    bool executa(const QString &sql) { return QSqlQuery(m_db).exec(sql); }

private:
    QSqlDatabase m_db;
};

int pidDe(QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toInt() : 0;
}

const QString kTravaLote
    = QStringLiteral("SELECT 1 FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = 1 FOR UPDATE NOWAIT");
const QString kTravaEnvelope
    = QStringLiteral("SELECT 1 FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = 3 FOR UPDATE NOWAIT");

} // namespace

class TstPessoa : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textoDigitadoEGravado_data();
    void textoDigitadoEGravado();
    void dataDigitadaNaSolicitacaoNova();
    void fechaLoteComTextoDigitado();
    void entradaRecusadaNaoGrava_data();
    void entradaRecusadaNaoGrava();
    void mensagemNaoSeguraTrava_data();
    void mensagemNaoSeguraTrava();
    void mudadaPorOutroNaoEGravada();
    void aprovadaNaoEGravada_data();
    void aprovadaNaoEGravada();
    void ordemServicoDeAprovadaFicaTrancada();
    void visualizacaoDeixaSairDaSolicitacao();
    void cliqueNoTituloOrdena();
    void empresaDoHospedeiro();
    void insertNosAnexosAdicionaArquivo();
    void atalhosDaLista();
    void atalhosDoLote();
    void entradasTemNome();
};

// --- Nothing typed is lost ------------------------------------------------------

void TstPessoa::textoDigitadoEGravado_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::newRow("Grava com o mouse") << "Grava";
    QTest::newRow("Ctrl+S") << "CtrlS";
    QTest::newRow("Novo grava antes") << "Novo";
    QTest::newRow("Insert grava antes") << "Insert";
    QTest::newRow("Sair e Sim") << "Sim";
}

// The note typed into "Observação" of a request of the batch, saved with
// the focus still in it.
void TstPessoa::textoDigitadoEGravado()
{
    QFETCH(QString, caminho);
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString nota = u("Entregar na portaria 2, aos cuidados do almoxarife");
    Janelas j;
    j.quando(kLote, [&](QWidget *lote) {
        QVERIFY(abreSolicitacaoDoLote(lote, kEnvelope));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(digita(controle(s, QStringLiteral("DBMemo1")), nota));
        if (caminho == QLatin1String("Grava")) {
            QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
        } else if (caminho == QLatin1String("CtrlS")) {
            pressiona(s, Qt::CTRL | Qt::Key_S);
        } else if (caminho == QLatin1String("Novo") || caminho == QLatin1String("Insert")) {
            if (caminho == QLatin1String("Novo"))
                QVERIFY(clica(controle(s, QStringLiteral("B_Novo"))));
            else
                pressiona(s, Qt::Key_Insert);
            QCOMPARE(qobject_cast<QLineEdit *>(controle(s, QStringLiteral("DBEdit2")))->text(),
                     QString());                                   // a new request
            QVERIFY(clica(controle(s, QStringLiteral("B_Sair")))); // leaves the new request
        } else {
            QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
        }
    });
    if (caminho == QLatin1String("Novo") || caminho == QLatin1String("Insert"))
        j.naMensagem([](QWidget *) { QVERIFY(responde(mensagem(), u("Não"))); });
    if (caminho == QLatin1String("Sim"))
        j.naMensagem([](QWidget *) {
            QCOMPARE(textoDe(mensagem()), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
            QVERIFY(responde(mensagem(), QStringLiteral("Sim")));
        });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(m.valor(QStringLiteral("SELECT observacao FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = 3"))
                 .toString(),
             nota);
}

// A delivery date typed into a new request of the batch and saved with the
// mouse: stored as typed, and the request saves again later.
void TstPessoa::dataDigitadaNaSolicitacaoNova()
{
    Modulo m;
    m.banco().exec(QStringLiteral("UPDATE velta.config_velta SET utiliza_lead_time = 0"));
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const int antes = m.valor(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra")).toInt();
    Janelas j;
    j.quando(kLote, [&](QWidget *lote) {
        QVERIFY(clica(controle(lote, QStringLiteral("btnAdicionarSolicitacao"))));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(digita(controle(s, QStringLiteral("DBEdit2")), QStringLiteral("1017")));
        pressiona(s, Qt::Key_Tab); // the material's checks
        QVERIFY(digita(controle(s, QStringLiteral("DBEdit3")), QStringLiteral("40")));
        QVERIFY(digita(controle(s, QStringLiteral("AdrockDBDateTimeEdit2")), QStringLiteral("25122099")));
        QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
    });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(m.valor(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra")).toInt(), antes + 1);
    QCOMPARE(m.valor(QStringLiteral("SELECT to_char(previsao_entrega, 'DD/MM/YYYY') FROM velta_mat.solicitacao_compra"
                                    " WHERE numero_solicitacao = (SELECT max(numero_solicitacao)"
                                    " FROM velta_mat.solicitacao_compra)"))
                 .toString(),
             QStringLiteral("25/12/2099"));
}

// The internal-use note typed into the batch header and the batch closed
// with "Fechar": the closing saves the header with what was typed.
void TstPessoa::fechaLoteComTextoDigitado()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString uso = u("Conferir com o orçamento anual");
    Janelas j;
    j.quando(kLote, [&](QWidget *lote) {
        QVERIFY(digita(controle(lote, QStringLiteral("dbmmUsoInterno")), uso));
        QVERIFY(clica(controle(lote, QStringLiteral("btnFecharReabrir"))));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    j.naMensagem([](QWidget *) {
        QCOMPARE(textoDe(mensagem()), u("Deseja fechar a Solicitação de Compra?"));
        QVERIFY(responde(mensagem(), QStringLiteral("Sim")));
    });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(m.valor(QStringLiteral("SELECT uso_interno || '|' || usuario_fechamento || '|'"
                                    " || (relatorio_aprovacao IS NOT NULL)"
                                    " FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = 1"))
                 .toString(),
             uso + QStringLiteral("|ANA|true"));
    // Copied to the requests of the batch still awaiting approval (1 and 3);
    // approved request 2 keeps the note it was approved with.
    QCOMPARE(m.valor(QStringLiteral("SELECT string_agg(numero_solicitacao::text, ',' ORDER BY numero_solicitacao)"
                                    " FROM velta_mat.solicitacao_compra"
                                    " WHERE id_solicitacao_lote = 1 AND uso_interno = '%1'")
                         .arg(uso))
                 .toString(),
             QStringLiteral("1,3"));
}

// --- A bad entry is refused and nothing is written --------------------------------

void TstPessoa::entradaRecusadaNaoGrava_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("correcao");
    QTest::newRow("data que não existe")
        << "edtData"
        << "31022025" << u("Data inválida: 31/02/2025. Informe uma data existente no formato dd/mm/aaaa.")
        << "10032025";
    QTest::newRow("almoxarifado que não existe") << "dbedtAlmoxarifado"
                                                 << "999" << u("Almoxarifado não cadastrado!") << "1";
}

// A new batch with one entry refused as the person saves with the mouse:
// the reason on the screen, nothing written, the form open with the focus
// back on the entry; corrected, it saves.
void TstPessoa::entradaRecusadaNaoGrava()
{
    QFETCH(QString, entrada);
    QFETCH(QString, digitado);
    QFETCH(QString, aviso);
    QFETCH(QString, correcao);
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString descricao = QStringLiteral("LOTE DIGITADO PELA PESSOA");
    const QString conta
        = QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_lote WHERE descricao = '%1'").arg(descricao);
    Janelas j;
    j.quando(kLote, [&](QWidget *lote) {
        QVERIFY(digita(controle(lote, QStringLiteral("edtDescricao")), descricao));
        QVERIFY(digita(controle(lote, QStringLiteral("dbedtAlmoxarifado")), QStringLiteral("1")));
        pressiona(lote, Qt::Key_Tab);
        QVERIFY(digita(controle(lote, QStringLiteral("dbedtSolicitante")), QStringLiteral("1")));
        pressiona(lote, Qt::Key_Tab);
        QWidget *alvo = controle(lote, entrada);
        QVERIFY(digita(alvo, digitado));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Grava"))));
        // Refused: still open, the focus back where it was typed.
        QVERIFY(lote->isVisible());
        QCOMPARE(lote->focusWidget(), alvo);
        QCOMPARE(m.valor(conta).toInt(), 0);
        QVERIFY(digita(alvo, correcao));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Grava"))));
    });
    j.naMensagem([&](QWidget *) {
        QCOMPARE(textoDe(mensagem()), aviso);
        QCOMPARE(m.valor(conta).toInt(), 0);
        QVERIFY(responde(mensagem(), QStringLiteral("OK")));
    });
    QVERIFY(clica(controle(lista, QStringLiteral("B_Novo"))));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(m.valor(conta).toInt(), 1);
    if (entrada == QLatin1String("edtData"))
        QCOMPARE(m.valor(QStringLiteral("SELECT to_char(data_solicitacao, 'DD/MM/YYYY') FROM velta_mat.solicitacao_lote"
                                        " WHERE descricao = '%1'")
                             .arg(descricao))
                     .toString(),
                 QStringLiteral("10/03/2025"));
}

// --- No lock waits behind a message -------------------------------------------------

void TstPessoa::mensagemNaoSeguraTrava_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("quantidade zero") << "quantidade"
                                     << "A quantidade deve ser maior ZERO !";
    QTest::newRow("lote sem descrição") << "descricao" << u("ATENÇÃO! Não foi informada a descrição da Solicitação.");
    QTest::newRow("lote fechado por outro usuário")
        << "fechado" << u("A Solicitação de Compra foi fechada por outro usuário.");
}

// While a save's refusal is on the screen, another session takes the locks
// of the batch and of the request at once (NOWAIT), and the module's
// session holds no transaction open.
void TstPessoa::mensagemNaoSeguraTrava()
{
    QFETCH(QString, caso);
    QFETCH(QString, aviso);
    Modulo m;
    OutraSessao outra(m.banco());
    const int pid = pidDe(m.conexaoDoModulo());
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString antes = m.valor(QStringLiteral("SELECT (SELECT string_agg(s::text, '|' ORDER BY numero_solicitacao)"
                                                 " FROM velta_mat.solicitacao_compra s WHERE id_solicitacao_lote = 1)"
                                                 " || (SELECT l::text FROM velta_mat.solicitacao_lote l"
                                                 " WHERE id_solicitacao_lote = 1)"))
                              .toString();
    Janelas j;
    if (caso == QLatin1String("descricao")) {
        j.quando(kLote, [&](QWidget *lote) {
            QVERIFY(digita(controle(lote, QStringLiteral("edtDescricao")), QString()));
            QVERIFY(clica(controle(lote, QStringLiteral("B_Grava"))));
            QVERIFY(lote->isVisible());
            QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
        });
    } else {
        j.quando(kLote, [&](QWidget *lote) {
            QVERIFY(abreSolicitacaoDoLote(lote, kEnvelope));
            QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
        });
        j.quando(kSolicitacao, [&](QWidget *s) {
            if (caso == QLatin1String("fechado"))
                QVERIFY(
                    outra.executa(QStringLiteral("UPDATE velta_mat.solicitacao_lote SET usuario_fechamento = 'BRUNO',"
                                                 " data_fechamento = sysdate() WHERE id_solicitacao_lote = 1")));
            QVERIFY(digita(controle(s, QStringLiteral("DBEdit3")),
                           caso == QLatin1String("quantidade") ? QStringLiteral("0") : QStringLiteral("30")));
            QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
            QVERIFY(s->isVisible());
            QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
        });
    }
    j.naMensagem([&](QWidget *) {
        QCOMPARE(textoDe(mensagem()), aviso);
        // The message waits for the person; the rows do not wait for it.
        QCOMPARE(outra.trava({kTravaLote, kTravaEnvelope}), QString());
        QVERIFY2(!outra.estadoDe(pid).contains(QLatin1String("transaction")), qPrintable(outra.estadoDe(pid)));
        QVERIFY(responde(mensagem(), QStringLiteral("OK")));
    });
    // Leaving with the change unsaved.
    j.naMensagem([](QWidget *) {
        QCOMPARE(textoDe(mensagem()), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        QVERIFY(responde(mensagem(), u("Não")));
    });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    if (caso != QLatin1String("fechado"))
        QCOMPARE(m.valor(QStringLiteral("SELECT (SELECT string_agg(s::text, '|' ORDER BY numero_solicitacao)"
                                        " FROM velta_mat.solicitacao_compra s WHERE id_solicitacao_lote = 1)"
                                        " || (SELECT l::text FROM velta_mat.solicitacao_lote l"
                                        " WHERE id_solicitacao_lote = 1)"))
                     .toString(),
                 antes);
    QCOMPARE(m.valor(QStringLiteral("SELECT quantidade FROM velta_mat.solicitacao_compra WHERE numero_solicitacao = 3"))
                 .toInt(),
             200);
}

// Loose request 13, changed by another user while it is open here: the
// save is refused with the record-changed error, nothing of it is written
// and the other user's change stays.
void TstPessoa::mudadaPorOutroNaoEGravada()
{
    Modulo m;
    OutraSessao outra(m.banco());
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QStringList textos;
    Janelas j;
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(outra.executa(QStringLiteral("UPDATE velta_mat.solicitacao_compra SET observacao = 'Mudada por outro'"
                                             " WHERE numero_solicitacao = 13")));
        QVERIFY(digita(controle(s, QStringLiteral("DBEdit3")), QStringLiteral("15")));
        QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
        QVERIFY(s->isVisible());
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    j.quando(QStringLiteral("F_Erro"), [&](QWidget *erro) {
        for (QLabel *l : erro->findChildren<QLabel *>())
            textos << l->text();
        for (QPlainTextEdit *e : erro->findChildren<QPlainTextEdit *>())
            textos << e->toPlainText();
        pressiona(erro, Qt::Key_Return);
    });
    j.naMensagem([](QWidget *) {
        QCOMPARE(textoDe(mensagem()), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        QVERIFY(responde(mensagem(), u("Não")));
    });
    QVERIFY(alteraNaLista(lista, 13, false));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QVERIFY2(textos.join(QLatin1Char(' ')).contains(u("O registro foi alterado ou excluído por outro usuário.")),
             qPrintable(textos.join(QLatin1Char('|'))));
    QCOMPARE(m.valor(QStringLiteral("SELECT quantidade::int || '|' || observacao FROM velta_mat.solicitacao_compra"
                                    " WHERE numero_solicitacao = 13"))
                 .toString(),
             QStringLiteral("12|Mudada por outro"));
}

// --- Locked means locked ------------------------------------------------------------

void TstPessoa::aprovadaNaoEGravada_data()
{
    QTest::addColumn<QString>("saida");
    QTest::newRow("Sair") << "Sair";
    QTest::newRow("Escape") << "Escape";
}

// Loose request 18 (approved, written off) opened for change and left:
// nothing to change, no question, the row as it was.
void TstPessoa::aprovadaNaoEGravada()
{
    QFETCH(QString, saida);
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString linha
        = QStringLiteral("SELECT s::text FROM velta_mat.solicitacao_compra s WHERE numero_solicitacao = 18");
    const QString antes = m.valor(linha).toString();
    Janelas j;
    j.quando(kSolicitacao, [&](QWidget *s) {
        // Nothing on it can take a change: every entry read-only or
        // disabled, every lookup and save button disabled.
        for (QWidget *area : {controle(s, QStringLiteral("Panel1")), controle(s, QStringLiteral("PageControl1"))}) {
            for (QLineEdit *e : area->findChildren<QLineEdit *>())
                QVERIFY2(e->isReadOnly() || !e->isEnabled(), qPrintable(e->objectName()));
            for (QPlainTextEdit *e : area->findChildren<QPlainTextEdit *>())
                QVERIFY2(e->isReadOnly() || !e->isEnabled(), qPrintable(e->objectName()));
            for (QAbstractButton *b : area->findChildren<QAbstractButton *>())
                QVERIFY2(!b->isEnabled() || b->objectName() == QLatin1String("B_SolicitacoesPendentes"),
                         qPrintable(b->objectName()));
        }
        QVERIFY(!controle(s, QStringLiteral("B_Grava"))->isEnabled());
        QVERIFY(!controle(s, QStringLiteral("B_Novo"))->isEnabled());
        if (saida == QLatin1String("Sair"))
            QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
        else
            pressiona(s, Qt::Key_Escape);
    });
    QVERIFY(alteraNaLista(lista, 18, false));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(m.valor(linha).toString(), antes);
}

// An approved "Aplicação Direta" request (loose request 22, company 3):
// the opening's service-order step does not enable its entry again.
void TstPessoa::ordemServicoDeAprovadaFicaTrancada()
{
    Modulo m(QStringLiteral("DIEGO"), 3);
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(!controle(s, QStringLiteral("btnOrdemServico"))->isEnabled());
        auto *os = qobject_cast<QLineEdit *>(controle(s, QStringLiteral("edtOrdemServico")));
        QVERIFY(os && (os->isReadOnly() || !os->isEnabled()));
        QCOMPARE(os->text(), QStringLiteral("4"));
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 22, false));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
}

// A user who may change nothing (FABIO) opens a batch and one of its
// requests: the request keeps its own "Sair", which closes it.
void TstPessoa::visualizacaoDeixaSairDaSolicitacao()
{
    Modulo m(QStringLiteral("FABIO"));
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j;
    j.quando(kLote, [&](QWidget *lote) {
        QVERIFY(!controle(lote, QStringLiteral("B_Grava"))->isEnabled());
        QVERIFY(abreSolicitacaoDoLote(lote, kEnvelope));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(!controle(s, QStringLiteral("B_Grava"))->isEnabled());
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
}

// --- The list --------------------------------------------------------------------------

// A title click sorts the list by the clicked column, ascending then
// descending, and "Localiza" reads the list again in that order.
void TstPessoa::cliqueNoTituloOrdena()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    Janelas j; // an error dialog would show here
    j.sempreQue([](QWidget *) { return true; },
                [](QWidget *w) {
                    QTest::qFail(qPrintable(QStringLiteral("janela inesperada: ") + w->objectName()), __FILE__,
                                 __LINE__);
                    fechaJanelasModais();
                });
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    const int coluna = colunaDe(grade, u("Nº Solicitação"));
    QVERIFY(coluna >= 0);
    auto numeros = [&] {
        QList<int> n;
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            n << grade->model()->index(r, coluna).data().toInt();
        return n;
    };
    auto clicaTitulo = [&] {
        QHeaderView *h = grade->horizontalHeader();
        const QPoint ponto(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() * 3 / 4);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, ponto);
    };
    const int linhas = grade->model()->rowCount();
    QVERIFY(linhas > 3);
    for (Qt::SortOrder ordem : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        clicaTitulo();
        QList<int> esperado = numeros();
        std::sort(esperado.begin(), esperado.end());
        if (ordem == Qt::DescendingOrder)
            std::reverse(esperado.begin(), esperado.end());
        QCOMPARE(numeros(), esperado);
        QVERIFY(clica(controle(lista, QStringLiteral("B_Localiza"))));
        QCOMPARE(grade->model()->rowCount(), linhas);
        QCOMPARE(numeros(), esperado);
    }
    QVERIFY(j.vistas().isEmpty());
}

// The host's company option: the list opens on company 2, and it is the
// session's current company.
void TstPessoa::empresaDoHospedeiro()
{
    Modulo m(QStringLiteral("ANA"), 2);
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    auto *empresa = qobject_cast<QComboBox *>(controle(lista, QStringLiteral("DBComboBoxEmpresa")));
    QVERIFY(empresa);
    const QString nome
        = m.valor(QStringLiteral("SELECT razao_social FROM velta_fis.empresa WHERE codigo_empresa = 2")).toString();
    QVERIFY2(empresa->currentText().endsWith(nome), qPrintable(empresa->currentText()));
    QSqlQuery q(m.conexaoDoModulo());
    QVERIFY(q.exec(QStringLiteral("SELECT pkg_velta.get_empresa()")) && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    // The list shows company 2's request 21 and nothing of company 1's.
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    QVERIFY(linhaDaLista(grade, 21, false) >= 0);
    QCOMPARE(linhaDaLista(grade, 13, false), -1);
    QCOMPARE(linhaDaLista(grade, 1, true), -1);
}

// --- Keys as a person presses them ----------------------------------------------------------

// Insert with the focus in the attachments grid adds a file (the file
// dialog opens), not a new request.
void TstPessoa::insertNosAnexosAdicionaArquivo()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString sequencia = QStringLiteral("SELECT last_value FROM velta_mat.sq_solicitacao_compra");
    const qint64 antes = m.valor(sequencia).toLongLong();
    Janelas j;
    j.quando(kLote, [&](QWidget *lote) {
        QVERIFY(abreSolicitacaoDoLote(lote, kEnvelope));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    j.quando(kSolicitacao, [&](QWidget *s) {
        auto *paginas = qobject_cast<QTabWidget *>(controle(s, QStringLiteral("PageControl1")));
        QVERIFY(paginas);
        paginas->setCurrentIndex(1);
        QTableView *anexos = gradeDe(s, QStringLiteral("cxGrid5"));
        QVERIFY(anexos);
        QTest::mouseClick(anexos->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        QVERIFY(anexos->hasFocus());
        pressiona(s, Qt::Key_Insert);
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    j.quando(QStringLiteral("OD_Anexos"), [](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(m.valor(sequencia).toLongLong(), antes);
}

// The list's shortcuts, pressed in its window: Insert is "Novo", Alt+Enter
// "Altera", Ctrl+Delete "Exclui", Alt+F4 "Sair".
void TstPessoa::atalhosDaLista()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    QVERIFY(clicaCelula(grade, linhaDaLista(grade, 1, true), colunaDe(grade, u("Descrição"))));
    QString txtLote;
    Janelas j;
    // Insert: a new batch, left unsaved.
    j.quando(kLote, [&](QWidget *lote) {
        txtLote = qobject_cast<QLabel *>(controle(lote, QStringLiteral("txtLote")))->text();
        pressiona(lote, Qt::Key_Escape);
    });
    j.naMensagem([](QWidget *) { QVERIFY(responde(mensagem(), u("Não"))); });
    pressiona(lista, Qt::Key_Insert);
    QVERIFY(txtLote.toInt() > 8);
    // Alt+Enter: the selected batch.
    j.quando(kLote, [&](QWidget *lote) {
        txtLote = qobject_cast<QLabel *>(controle(lote, QStringLiteral("txtLote")))->text();
        pressiona(lote, Qt::Key_Escape);
    });
    QVERIFY(clicaCelula(grade, linhaDaLista(grade, 1, true), colunaDe(grade, u("Descrição"))));
    pressiona(lista, Qt::ALT | Qt::Key_Return);
    QCOMPARE(txtLote, QStringLiteral("1"));
    // Ctrl+Delete: the deletion question, answered No.
    j.naMensagem([](QWidget *) {
        QCOMPARE(textoDe(mensagem()), QStringLiteral("Deseja excluir registro?"));
        QVERIFY(responde(mensagem(), u("Não")));
    });
    QVERIFY(clicaCelula(grade, linhaDaLista(grade, 1, true), colunaDe(grade, u("Descrição"))));
    pressiona(lista, Qt::CTRL | Qt::Key_Delete);
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(m.valor(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = 1"))
                 .toInt(),
             1);
    // Alt+F4: the list closes.
    pressiona(lista, Qt::ALT | Qt::Key_F4);
    QVERIFY(!lista->isVisible());
}

// The batch detail's shortcuts: in its request grid Insert adds a request
// (not a new batch), Enter opens the selected one, Ctrl+Delete asks to
// delete it, F3 in a code entry opens its lookup; in the request, Enter
// moves to the next entry.
void TstPessoa::atalhosDoLote()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    QStringList aberturas;
    Janelas j;
    j.quando(kLote, [&](QWidget *lote) {
        QTableView *grade = gradeDe(lote, QStringLiteral("cxGridSolicitacaoDBTableView1"));
        QVERIFY(clicaCelula(grade, linhaCom(grade, QStringLiteral("Material"), kEnvelope), 0));
        pressiona(lote, Qt::Key_Insert);
        QVERIFY(clicaCelula(grade, linhaCom(grade, QStringLiteral("Material"), kEnvelope), 0));
        pressiona(lote, Qt::Key_Return);
        QVERIFY(clicaCelula(grade, linhaCom(grade, QStringLiteral("Material"), kEnvelope), 0));
        pressiona(lote, Qt::CTRL | Qt::Key_Delete);
        // F3 in a code entry opens its lookup.
        QTest::mouseClick(controle(lote, QStringLiteral("dbedtAlmoxarifado")), Qt::LeftButton);
        pressiona(lote, Qt::Key_F3);
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    // Insert: a new request (its number is new), left unsaved.
    j.quando(kSolicitacao, [&](QWidget *s) {
        aberturas << qobject_cast<QLineEdit *>(controle(s, QStringLiteral("DBEdit7")))->text();
        pressiona(s, Qt::Key_Escape);
    });
    j.naMensagem([](QWidget *) { QVERIFY(responde(mensagem(), u("Não"))); });
    // Enter: request 3, where Enter in the quantity moves the focus on.
    j.quando(kSolicitacao, [&](QWidget *s) {
        aberturas << qobject_cast<QLineEdit *>(controle(s, QStringLiteral("DBEdit7")))->text();
        QWidget *quantidade = controle(s, QStringLiteral("DBEdit3"));
        QTest::mouseClick(quantidade, Qt::LeftButton);
        pressiona(s, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != quantidade);
        pressiona(s, Qt::Key_Escape);
    });
    j.naMensagem([](QWidget *) {
        QCOMPARE(textoDe(mensagem()), QStringLiteral("Deseja excluir registro?"));
        QVERIFY(responde(mensagem(), u("Não")));
    });
    j.quando(QStringLiteral("F_PesquisaGlobal5"),
             [](QWidget *p) { QVERIFY(clica(controle(p, QStringLiteral("B_Cancela")))); });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(aberturas.size(), 2);
    QVERIFY(aberturas[0].toInt() > 22);
    QCOMPARE(aberturas[1], QStringLiteral("3"));
    QCOMPARE(m.valor(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote = 1"))
                 .toInt(),
             3);
}

// --- What a screen reader reads ---------------------------------------------------------------

// Each entry of the request screen and of the batch detail goes by the
// name written beside it.
void TstPessoa::entradasTemNome()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    auto nomeDe = [](QWidget *w) {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        return i ? i->text(QAccessible::Name) : QString();
    };
    Janelas j;
    j.quando(kLote, [&](QWidget *lote) {
        const QList<QPair<const char *, const char *>> esperados{{"edtData", "Data"},
                                                                 {"edtDescricao", "Descrição"},
                                                                 {"dbedtAlmoxarifado", "Almoxarifado"},
                                                                 {"dbedtSolicitante", "Solicitante"},
                                                                 {"dbedtOrdemSErvico", "Ordem Serviço"},
                                                                 {"dbmmUsoInterno", "Uso Interno"}};
        for (const auto &[controleNome, nome] : esperados)
            QCOMPARE(nomeDe(controle(lote, QString::fromLatin1(controleNome))), u(nome));
        QVERIFY(abreSolicitacaoDoLote(lote, kEnvelope));
        QVERIFY(clica(controle(lote, QStringLiteral("B_Sair"))));
    });
    j.quando(kSolicitacao, [&](QWidget *s) {
        const QList<QPair<const char *, const char *>> esperados{{"DBEdit1", "Empresa"},
                                                                 {"DBEdit8", "Ano"},
                                                                 {"DBEdit7", "Nº Solicitação"},
                                                                 {"AdrockDBDateTimeEdit1", "Data"},
                                                                 {"DBEdit13", "Almoxarifado"},
                                                                 {"DBEdit2", "Material"},
                                                                 {"DBEdit5", "Marca"},
                                                                 {"DBEdit3", "Qtde"},
                                                                 {"AdrockDBDateTimeEdit2", "Prev. Entrega"},
                                                                 {"DBEdit11", "Solicitante"},
                                                                 {"edtOrdemServico", "Ordem Serviço"},
                                                                 {"DBMemo1", "Observação"},
                                                                 {"DBMemo2", "Uso Interno"},
                                                                 {"DBEdit14", "Conta Contábil"},
                                                                 {"DBEdit12", "Objeto Custo"}};
        for (const auto &[controleNome, nome] : esperados)
            QCOMPARE(nomeDe(controle(s, QString::fromLatin1(controleNome))), u(nome));
        QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
}

QTEST_MAIN(TstPessoa)
#include "tst_pessoa.moc"
