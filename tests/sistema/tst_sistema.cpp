// The road of one request through the real library, driven as the host
// drives it: the library loaded, the session rows written, DBSync,
// ex_solicitacao_compra_usuario, then a user at the screens (typing, leaving
// fields, clicking) until the batch is closed and listed, LibExit and the
// unload. The database is checked after each step. The language comes from
// ERP_SISTEMA_IDIOMA (1 Portuguese, 2 Spanish, 3 English); ctest runs the
// road once in each.

#include "TestDb.h"
#include "host/ModuleLibrary.h"
#include "host/UserScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace host;

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

// Object names of the list, batch and request windows; visibleWindow and isActiveModal find the
// windows by these names.
const QString kList = QStringLiteral("F_SolicitacaoCompraLote");
const QString kBatch = QStringLiteral("F_SolicitacaoCompraLoteDetalhe");
const QString kRequest = QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario");

// Columns of the batch list's grid.
enum ColunaLista {
    // Column indexes in the model of the list's grid, read through celula and linhaCom; they must
    // match the grid's column order.
    Descricao = 5,
    Origem = 6,
    Tipo = 7,
    Material = 8,
    UsuarioFechamento = 14,
    Qtde = 17,
    AgAprovacao = 18,
    Aprovadas = 19
};

// What the user reads, in the three languages.
struct Textos {
    // Texts compared with what the screens show: the three window titles, the origin and type
    // words in the list's grid, and the label of the approval filter.
    QString lista, lote, solicitacao, origemLote, tipoEstoque, aguardando;
};
// Indexed by the language minus one: Portuguese, Spanish, English, as in ERP_SISTEMA_IDIOMA. The
// batch title ends in a space and is compared exactly.
const Textos kTextos[] = {
    {u("Solicitação de Compra"), u("Detalhe Solicitação de Compra "), u("Detalhe Solicitação de Compra"), u("Lote"),
     u("Estoque"), u("Aguardando Aprovação")},
    {u("Solicitud de Compra"), u("Detalle Solicitud de Compra "), u("Detalle Solicitud de Compra"), u("Lote"),
     u("Stock"), u("Esperando Aprobación")},
    {u("Purchase Request"), u("Purchase Request Detail "), u("Purchase Request Detail"), u("Batch"), u("Stock"),
     u("Awaiting Approval")},
};

// The steps run inside UserScript callbacks, where a QVERIFY would only return from the lambda.
// Failed checks are therefore thrown as ScriptError, and the test reads the outcome afterwards
// through failed() and failure().
void confere(bool ok, const QString &what)
{
    if (!ok)
        throw ScriptError(what);
}

// Compares with == and builds the message through QVariant, so both types must convert to a
// QVariant with a readable string; the message reads like: título da lista: "X", esperado "Y".
template <class A, class B>
void igual(const A &actual, const B &expected, const QString &what)
{
    if (!(actual == expected))
        throw ScriptError(
            QStringLiteral("%1: \"%2\", esperado \"%3\"")
                .arg(what, QVariant::fromValue(actual).toString(), QVariant::fromValue(expected).toString()));
}

// Only QLabel and QLineEdit are read; any other widget type throws, so a name that points at the
// wrong kind of control ends the script.
QString texto(QWidget *window, const QString &name)
{
    QWidget *w = control(window, name);
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    throw ScriptError(name + QStringLiteral(" não mostra texto"));
}

QTableView *grade(QWidget *window, const QString &name)
{
    // The named control is a container; the first QTableView among its descendants is taken as its
    // grid.
    auto *view = control(window, name)->findChild<QTableView *>();
    if (!view)
        throw ScriptError(name + QStringLiteral(" não tem grade"));
    return view;
}

// Reads the display value of a cell; an index outside the model gives an invalid QVariant and so
// an empty string.
QString celula(QTableView *view, int row, int column) { return view->model()->index(row, column).data().toString(); }

// Scans only the rows the model currently holds and returns the first whose cell equals value, or
// -1 when none does.
int linhaCom(QTableView *view, int column, const QString &value)
{
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (celula(view, r, column) == value)
            return r;
    return -1;
}

} // namespace

class TstSistema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void caminhoDeUmaSolicitacao();
    void idiomaTrocadoComTelaAberta();
    void libExitEDescarga();

private:
    void escreveSessao(int idioma);
    QVariant valor(const QString &sql) { return t->scalar(sql); }
    void montaCaminho(UserScript &s);

    // QtTest runs these slots in declaration order, so caminhoDeUmaSolicitacao fills lote, numero
    // and caminhoCompleto, and the two later slots then depend on that state.
    std::unique_ptr<TestDb> t;
    std::unique_ptr<ModuleLibrary> biblioteca;
    int idioma = 1;
    Textos textos;
    const QString descricao = u("ROLAMENTOS PARA A LINHA DE ABATE 2");
    qint64 lote = 0;
    qint64 numero = 0;
    // Set by the last step only, when the list showed the closed batch; idiomaTrocadoComTelaAberta
    // is skipped without it.
    bool caminhoCompleto = false;
};

// Inserts LANGUAGE and DEFAULT COMPANY with the *BDE* prefix, numbered 1 and 2 in n_value, as
// DBSync reads them. No rows are deleted here first.
void TstSistema::escreveSessao(int lingua)
{
    QSqlQuery q(t->db());
    const QList<QPair<QString, QString>> linhas = {{QStringLiteral("LANGUAGE"), QString::number(lingua)},
                                                   {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")}};
    int n = 0;
    for (const auto &[nome, valor] : linhas) {
        QVERIFY(q.prepare(QStringLiteral("insert into velta.velta_session (name, c_value, n_value) values (?, ?, ?)")));
        q.addBindValue(QString(QStringLiteral("*BDE*") + nome));
        q.addBindValue(valor);
        q.addBindValue(++n);
        QVERIFY(q.exec());
    }
}

void TstSistema::initTestCase()
{
    // A missing or non-numeric variable reads as 0 and, like any value outside 1 to 3, falls back
    // to Portuguese.
    idioma = qEnvironmentVariableIntValue("ERP_SISTEMA_IDIOMA");
    if (idioma < 1 || idioma > 3)
        idioma = 1;
    textos = kTextos[idioma - 1];
    t = std::make_unique<TestDb>(QStringLiteral("ANA"));
    // The library is loaded once for the whole run; libExitEDescarga exits and unloads it at the
    // end.
    biblioteca = std::make_unique<ModuleLibrary>(QStringLiteral(SOLICITACAOCOMPRA_LIBRARY));
}

// Queues the road in order. Each step pairs a condition with an action, and each action ends with
// the input that leads to the state the next step waits for, such as a click on B_Novo or
// btnAdicionarSolicitacao.
void TstSistema::montaCaminho(UserScript &s)
{
    // The list opens on the current company and the last 30 days.
    s.step(
        QStringLiteral("a lista abre"), [] { return visibleWindow(kList) && !QApplication::activeModalWidget(); },
        [this] {
            QWidget *w = visibleWindow(kList);
            igual(w->windowTitle(), textos.lista, QStringLiteral("título da lista"));
            // Today's date comes from the database, so the server's clock counts. The final date
            // is today and the initial date is 30 days earlier, both in dd/MM/yyyy.
            const QDate hoje = valor(QStringLiteral("select sysdate()::date")).toDate();
            igual(texto(w, QStringLiteral("edtDataFinal")), hoje.toString(QStringLiteral("dd/MM/yyyy")),
                  QStringLiteral("data final"));
            igual(texto(w, QStringLiteral("edtDataInicial")), hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")),
                  QStringLiteral("data inicial"));
            const QString empresa
                = valor(QStringLiteral("select razao_social from velta_fis.empresa where codigo_empresa = 1"))
                      .toString();
            // Only the end of the combo's text must match the company's name, so any text before
            // the name passes.
            confere(control<QComboBox>(w, QStringLiteral("DBComboBoxEmpresa"))->currentText().endsWith(empresa),
                    QStringLiteral("a lista não abriu na empresa 1"));
            igual(control<QAbstractButton>(w, QStringLiteral("chkAguardaAprovacao"))->text(), textos.aguardando,
                  QStringLiteral("filtro de situação"));
            click(w, QStringLiteral("B_Novo"));
        });

    // "Novo": a batch row with its defaults, not yet in the database.
    s.inModal(kBatch, QStringLiteral("Novo insere um lote"), [this] {
        QWidget *w = visibleWindow(kBatch);
        igual(w->windowTitle(), textos.lote, QStringLiteral("título do lote"));
        // Novo takes the batch's id from the sequence, so it must equal last_value, but the count
        // then proves the row is not inserted yet.
        lote = texto(w, QStringLiteral("txtLote")).toLongLong();
        igual(lote, valor(QStringLiteral("select last_value from velta_mat.sq_solicitacao_lote")).toLongLong(),
              QStringLiteral("identificador do lote novo"));
        igual(valor(QStringLiteral("select count(*) from velta_mat.solicitacao_lote where id_solicitacao_lote = %1")
                        .arg(lote))
                  .toInt(),
              0, QStringLiteral("o lote novo já está no banco"));
        // The requester starts as employee 1, before the test types 4.
        igual(texto(w, QStringLiteral("dbedtSolicitante")), QStringLiteral("1"),
              QStringLiteral("funcionário do usuário"));
        // Description, warehouse and requester.
        type(w, QStringLiteral("edtDescricao"), descricao);
        type(w, QStringLiteral("dbedtAlmoxarifado"), QStringLiteral("2"));
        igual(texto(w, QStringLiteral("lblDescAlmoxarifado")),
              valor(QStringLiteral("select nome from velta_mat.almoxarifado where codigo_almoxarifado = 2")).toString(),
              QStringLiteral("nome do almoxarifado"));
        type(w, QStringLiteral("dbedtSolicitante"), QStringLiteral("4"));
        igual(texto(w, QStringLiteral("cxdblblNome_solicitante")),
              valor(QStringLiteral("select nome from velta_rh.funcionario where codigo_funcionario = 4")).toString(),
              QStringLiteral("nome do solicitante"));
        click(w, QStringLiteral("btnAdicionarSolicitacao"));
    });

    // Adding a request saved the header; the request carries the batch's values.
    s.inModal(kRequest, QStringLiteral("a solicitação nova abre"), [this] {
        // Opening a request must have saved the batch header: warehouse 2 and requester 4 as
        // typed, type 1, origin "L", created by ANA, company 1, and no closing date.
        QSqlQuery q = QSqlQuery(t->db());
        confere(q.exec(QStringLiteral("select descricao, codigo_almoxarifado, codigo_funcionario, tipo, origem,"
                                      " usuario_criacao, codigo_empresa, data_fechamento"
                                      " from velta_mat.solicitacao_lote where id_solicitacao_lote = %1")
                           .arg(lote))
                    && q.next(),
                QStringLiteral("o cabeçalho do lote não foi gravado ao adicionar a solicitação"));
        igual(q.value(0).toString(), descricao, QStringLiteral("descrição gravada"));
        igual(q.value(1).toInt(), 2, QStringLiteral("almoxarifado gravado"));
        igual(q.value(2).toInt(), 4, QStringLiteral("solicitante gravado"));
        igual(q.value(3).toInt(), 1, QStringLiteral("tipo gravado"));
        igual(q.value(4).toString(), QStringLiteral("L"), QStringLiteral("origem gravada"));
        igual(q.value(5).toString(), QStringLiteral("ANA"), QStringLiteral("usuário de criação"));
        igual(q.value(6).toInt(), 1, QStringLiteral("empresa gravada"));
        confere(q.value(7).isNull(), QStringLiteral("o lote novo já está fechado"));

        QWidget *w = visibleWindow(kRequest);
        igual(w->windowTitle(), textos.solicitacao, QStringLiteral("título da solicitação"));
        // The request's number must be the last value drawn from sq_solicitacao_compra, and its
        // year the database's current year.
        numero = texto(w, QStringLiteral("DBEdit7")).toLongLong();
        igual(numero, valor(QStringLiteral("select last_value from velta_mat.sq_solicitacao_compra")).toLongLong(),
              QStringLiteral("número da solicitação nova"));
        igual(texto(w, QStringLiteral("DBEdit8")),
              valor(QStringLiteral("select extract(year from current_date)::int")).toString(),
              QStringLiteral("ano da solicitação"));
        // Warehouse and requester are copied from the batch into the new request.
        igual(texto(w, QStringLiteral("DBEdit13")), QStringLiteral("2"), QStringLiteral("almoxarifado vindo do lote"));
        igual(texto(w, QStringLiteral("DBEdit11")), QStringLiteral("4"), QStringLiteral("solicitante vindo do lote"));
        // Typing material 1004 sets up the next step, which checks the name and stock shown for
        // it.
        type(w, QStringLiteral("DBEdit2"), QStringLiteral("1004"));
    });

    // The material is checked and named, its stock shown; quantity, "Grava".
    s.inModal(kRequest, QStringLiteral("material digitado e conferido"), [this] {
        QWidget *w = visibleWindow(kRequest);
        igual(texto(w, QStringLiteral("DBTxtMaterial")),
              valor(QStringLiteral("select nome from velta_mat.material where codigo_material = 1004")).toString(),
              QStringLiteral("nome do material"));
        // The stock panel must open with the material's minimum, so its text has to begin with
        // '4'.
        confere(texto(w, QStringLiteral("stEstoqueMinimo")).startsWith(QLatin1Char('4')),
                QStringLiteral("o painel de estoque não mostra o mínimo do material no almoxarifado: ")
                    + texto(w, QStringLiteral("stEstoqueMinimo")));
        type(w, QStringLiteral("DBEdit3"), QStringLiteral("6"));
        click(w, QStringLiteral("B_Grava"));
    });

    // After Grava the batch window is modal again. The saved row is looked up by batch and number,
    // and its unit "PC" comes from the material. The approval state may be either "P" or "S".
    s.inModal(kBatch, QStringLiteral("Grava valida e grava a solicitação"), [this] {
        QSqlQuery q = QSqlQuery(t->db());
        confere(q.exec(QStringLiteral("select codigo_material, quantidade, codigo_almoxarifado, codigo_funcionario,"
                                      " ano_solicitacao, aprovado, codigo_unidade_medida, codigo_empresa, tipo"
                                      " from velta_mat.solicitacao_compra"
                                      " where id_solicitacao_lote = %1 and numero_solicitacao = %2")
                           .arg(lote)
                           .arg(numero))
                    && q.next(),
                QStringLiteral("a solicitação não foi gravada no lote"));
        igual(q.value(0).toInt(), 1004, QStringLiteral("material gravado"));
        igual(q.value(1).toDouble(), 6.0, QStringLiteral("quantidade gravada"));
        igual(q.value(2).toInt(), 2, QStringLiteral("almoxarifado da solicitação"));
        igual(q.value(3).toInt(), 4, QStringLiteral("solicitante da solicitação"));
        igual(q.value(4).toInt(), QDate::currentDate().year(), QStringLiteral("ano da solicitação"));
        confere(q.value(5).toString() == QLatin1String("P") || q.value(5).toString() == QLatin1String("S"),
                QStringLiteral("situação de aprovação gravada: ") + q.value(5).toString());
        igual(q.value(6).toString(), QStringLiteral("PC"), QStringLiteral("unidade derivada do material"));
        igual(q.value(7).toInt(), 1, QStringLiteral("empresa da solicitação"));
        igual(q.value(8).toInt(), 1, QStringLiteral("tipo da solicitação"));
        QWidget *w = visibleWindow(kBatch);
        igual(int(grade(w, QStringLiteral("cxGridSolicitacaoDBTableView1"))->model()->rowCount()), 1,
              QStringLiteral("solicitações na grade do lote"));
        click(w, QStringLiteral("btnFecharReabrir"));
    });
    // The closing question is answered through the button with the Yes role, whatever its caption
    // in the current language.
    s.step(
        QStringLiteral("pergunta de fechamento"), [] { return activeMessageBox() != nullptr; },
        [] { answer(activeMessageBox(), QMessageBox::YesRole); });

    // "Fechar": who and when, and the report's PDF stored with the batch.
    s.step(
        QStringLiteral("Fechar fecha o lote"),
        [this] {
            // Waits until the database holds the closing user, so the checks never run before the
            // close is stored.
            return isActiveModal(kBatch)
                && !valor(QStringLiteral("select usuario_fechamento from velta_mat.solicitacao_lote"
                                         " where id_solicitacao_lote = %1")
                              .arg(lote))
                        .isNull();
        },
        [this] {
            QSqlQuery q = QSqlQuery(t->db());
            confere(q.exec(QStringLiteral("select usuario_fechamento, data_fechamento, relatorio_aprovacao"
                                          " from velta_mat.solicitacao_lote where id_solicitacao_lote = %1")
                               .arg(lote))
                        && q.next(),
                    QStringLiteral("o lote sumiu ao fechar"));
            igual(q.value(0).toString(), QStringLiteral("ANA"), QStringLiteral("usuário de fechamento"));
            confere(!q.value(1).isNull(), QStringLiteral("o fechamento não gravou a data"));
            // The closing report is stored as bytes in the batch row and must begin with the PDF
            // signature.
            confere(q.value(2).toByteArray().startsWith("%PDF"),
                    QStringLiteral("o relatório de fechamento não está no lote"));
            click(visibleWindow(kBatch), QStringLiteral("B_Sair"));
        });

    // The list re-reads and shows the batch with its counts.
    s.step(
        QStringLiteral("a lista mostra o lote"),
        [] { return visibleWindow(kList) && !QApplication::activeModalWidget(); },
        [this] {
            // Back on the list, the batch's row is found by its description, since its position in
            // the grid is not fixed.
            QTableView *g = grade(visibleWindow(kList), QStringLiteral("cxGridPrincipal"));
            const int r = linhaCom(g, Descricao, descricao);
            confere(r >= 0, QStringLiteral("o lote não está na lista"));
            igual(celula(g, r, Origem), textos.origemLote, QStringLiteral("origem na lista"));
            igual(celula(g, r, Tipo), textos.tipoEstoque, QStringLiteral("tipo na lista"));
            igual(celula(g, r, Qtde), QStringLiteral("1"), QStringLiteral("quantidade de solicitações"));
            // The counts depend on the approval state: "P" gives 1 awaiting and 0 approved, any
            // other state 0 and 1.
            const bool aguardando = valor(QStringLiteral("select aprovado from velta_mat.solicitacao_compra"
                                                         " where id_solicitacao_lote = %1")
                                              .arg(lote))
                                        .toString()
                == QLatin1String("P");
            igual(celula(g, r, AgAprovacao), QString::number(aguardando ? 1 : 0),
                  QStringLiteral("aguardando aprovação"));
            igual(celula(g, r, Aprovadas), QString::number(aguardando ? 0 : 1), QStringLiteral("aprovadas"));
            igual(celula(g, r, UsuarioFechamento), QStringLiteral("ANA"),
                  QStringLiteral("usuário de fechamento na lista"));
            confere(celula(g, r, Material).contains(QStringLiteral("1004-")), QStringLiteral("material na lista"));
            caminhoCompleto = true;
        });
}

// Writes the session, runs DBSync and checks that no *BDE* row is left in velta_session_dados. It
// then builds the script, opens the screen, starts the script and waits up to three minutes for
// finished.
void TstSistema::caminhoDeUmaSolicitacao()
{
    escreveSessao(idioma);
    biblioteca->dbSync(&t->db());
    QCOMPARE(valor(QStringLiteral("select count(*) from velta.velta_session_dados where name like '*BDE*%'")).toInt(),
             0);

    UserScript roteiro;
    montaCaminho(roteiro);
    QStringList passos;
    // Step names are collected and logged, so a failed run shows how far the road got.
    connect(&roteiro, &UserScript::stepStarted, this, [&passos](const QString &passo) { passos << passo; });
    QSignalSpy fim(&roteiro, &UserScript::finished);
    biblioteca->openScreen(false);
    roteiro.start();
    QVERIFY(fim.wait(180000));
    qInfo("passos: %s", qPrintable(passos.join(QStringLiteral(" | "))));
    // The script's failure text is shown first; caminhoCompleto then proves that the last step
    // ran.
    QVERIFY2(!roteiro.failed(), qPrintable(roteiro.failure()));
    QVERIFY(caminhoCompleto);
}

// DBSync with another language retranslates the list that is already open,
// the database's words in its grid included.
void TstSistema::idiomaTrocadoComTelaAberta()
{
    if (!caminhoCompleto)
        QSKIP("o caminho não chegou à lista com o lote");
    // Picks another language: English unless the run is in English, then Spanish; 1 or 2 gives 3,
    // and 3 gives 2.
    const int outro = idioma == 3 ? 2 : 3;
    const Textos &esperado = kTextos[outro - 1];
    escreveSessao(outro);
    biblioteca->dbSync(&t->db());
    QWidget *lista = visibleWindow(kList);
    QVERIFY(lista);
    QCOMPARE(lista->windowTitle(), esperado.lista);
    QCOMPARE(control<QAbstractButton>(lista, QStringLiteral("chkAguardaAprovacao"))->text(), esperado.aguardando);
    // DBSync closed the datasets on the connection: the list is read again.
    QTableView *g = grade(lista, QStringLiteral("cxGridPrincipal"));
    // Right after DBSync the grid holds no rows. B_Localiza reads them again, and the origin and
    // type words must come back in the new language.
    QCOMPARE(g->model()->rowCount(), 0);
    click(lista, QStringLiteral("B_Localiza"));
    const int r = linhaCom(g, Descricao, descricao);
    QVERIFY(r >= 0);
    QCOMPARE(celula(g, r, Origem), esperado.origemLote);
    QCOMPARE(celula(g, r, Tipo), esperado.tipoEstoque);
}

void TstSistema::libExitEDescarga()
{
    // The list is closed first if it is still open; after libExit none of the search or error
    // windows may remain.
    if (QWidget *lista = visibleWindow(kList))
        click(lista, QStringLiteral("B_Sair"));
    biblioteca->libExit();
    for (const char *nome : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro"})
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(w->objectName() != QLatin1String(nome), nome);
    // Destroying the ModuleLibrary unloads it; afterwards no top-level widget whose name starts
    // with "F_" may remain.
    biblioteca.reset(); // unloads
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->objectName().startsWith(QLatin1String("F_")), qPrintable(w->objectName()));
}

QTEST_MAIN(TstSistema)
#include "tst_sistema.moc"
