// A batch that may not change, at the real library's batch detail, as a
// person meets it on the demo data: a closed batch, a user who may only
// look, a batch whose type was fixed by its first request, and a user who
// may add batches but not change them. Each route a person can take (the
// buttons, the grid's keys and pop-up items, the double-click, typing into
// the entries, leaving) is taken, and the database is read through a
// connection of the test's own.

#include "Modulo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>

using namespace pessoa;

namespace {

const QString kLista = QStringLiteral("F_SolicitacaoCompraLote");
const QString kLote = QStringLiteral("F_SolicitacaoCompraLoteDetalhe");
const QString kSolicitacao = QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario");
const QString kEnvelope = QStringLiteral("Envelope Pardo A4"); // request 3 of the open batch 1
const QString kPergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");

QString u(const char *s) { return QString::fromUtf8(s); }

// The batch row and its requests, as text: what must not change.
QString lote(Modulo &m, int id)
{
    return m
        .valor(QStringLiteral("SELECT coalesce((SELECT string_agg(s::text, '|' ORDER BY numero_solicitacao)"
                              " FROM velta_mat.solicitacao_compra s WHERE id_solicitacao_lote = %1), '')"
                              " || '#' || (SELECT l::text FROM velta_mat.solicitacao_lote l"
                              " WHERE id_solicitacao_lote = %1)")
                   .arg(id))
        .toString();
}

// Types into the entry as a person would, when it is there to be typed
// into (a disabled entry takes no click).
void tentaDigitar(QWidget *entrada, const QString &texto)
{
    QVERIFY(entrada);
    if (entrada->isVisible() && entrada->isEnabled())
        QVERIFY(digita(entrada, texto));
}

// A click on a radio item's own circle, where a person aims (the item may
// be wider than its circle and caption).
bool clicaOpcao(QAbstractButton *opcao)
{
    if (!opcao || !opcao->isVisible() || !opcao->isEnabled())
        return clica(opcao); // fails the test, saying why
    QApplication::setActiveWindow(opcao->window());
    QTest::mouseClick(opcao, Qt::LeftButton, Qt::NoModifier, QPoint(8, opcao->height() / 2));
    return true;
}

// A right click on the grid's row and a click on the pop-up item with that
// caption; an item that is disabled takes no click, and the menu is left
// with Escape.
void escolheNoMenu(QTableView *grade, int linha, const QString &item)
{
    QVERIFY(clicaCelula(grade, linha, 0));
    const QPoint ponto = grade->visualRect(grade->model()->index(linha, 0)).center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, ponto, grade->viewport()->mapToGlobal(ponto));
    QApplication::sendEvent(grade->viewport(), &e);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY2(menu, "o menu da grade não abriu");
    QAction *escolhido = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().remove(QLatin1Char('&')) == item)
            escolhido = a;
    QVERIFY2(escolhido, qPrintable(item));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(escolhido).center());
    if (menu->isVisible())
        QTest::keyClick(menu, Qt::Key_Escape);
}

// Answers every message as a person who wants the change would ("Sim" to
// a delete, "OK" to a warning), and "Não" to the question about leaving a
// request unsaved; what was asked is kept.
void respondeTudo(Janelas &j, QStringList &mensagens)
{
    j.sempreQue([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                [&mensagens](QWidget *w) {
                    auto *caixa = qobject_cast<QMessageBox *>(w);
                    mensagens << caixa->text();
                    QString botao = QStringLiteral("OK");
                    for (QAbstractButton *b : caixa->buttons())
                        if (b->text().remove(QLatin1Char('&')) == QLatin1String("Sim"))
                            botao = QStringLiteral("Sim");
                    if (caixa->text() == kPergunta)
                        botao = u("Não");
                    QVERIFY(responde(caixa, botao));
                });
}

// Every error dialog is noted as "F_Erro" among the messages and closed.
void anotaErros(Janelas &j, QStringList &mensagens)
{
    j.sempreQue([](QWidget *w) { return w->objectName() == QLatin1String("F_Erro"); },
                [&mensagens](QWidget *erro) {
                    mensagens << QStringLiteral("F_Erro");
                    pressiona(erro, Qt::Key_Return);
                });
}

// The header of a new batch, typed and each code entry left with Tab.
void preencheLoteNovo(QWidget *janela, const QString &descricao)
{
    QVERIFY(digita(controle(janela, QStringLiteral("edtDescricao")), descricao));
    QVERIFY(digita(controle(janela, QStringLiteral("dbedtAlmoxarifado")), QStringLiteral("1")));
    pressiona(janela, Qt::Key_Tab);
    QVERIFY(digita(controle(janela, QStringLiteral("dbedtSolicitante")), QStringLiteral("1")));
    pressiona(janela, Qt::Key_Tab);
}

} // namespace

class TstLoteTravado : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quemSoVeNaoGrava();
    void loteFechadoNaoMuda();
    void tipoFixadoPelaPrimeiraSolicitacao();
    void loteSemDataRecusado();
    void quemSoIncluiGravaLoteNovo_data();
    void quemSoIncluiGravaLoteNovo();
};

// FABIO may insert, change and delete nothing: he types into the batch
// header's entries and double-clicks a request to look at it. Nothing of
// the batch is written.
void TstLoteTravado::quemSoVeNaoGrava()
{
    Modulo m(QStringLiteral("FABIO"));
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString antes = lote(m, 1);
    QStringList mensagens;
    Janelas j;
    respondeTudo(j, mensagens);
    j.quando(kLote, [&](QWidget *l) {
        tentaDigitar(controle(l, QStringLiteral("edtDescricao")), QStringLiteral("DIGITADO POR QUEM SO VE"));
        tentaDigitar(controle(l, QStringLiteral("dbmmUsoInterno")), u("Nota de quem só vê"));
        QVERIFY(abreSolicitacaoDoLote(l, kEnvelope));
        QVERIFY(clica(controle(l, QStringLiteral("B_Sair"))));
    });
    j.quando(kSolicitacao, [&](QWidget *s) { QVERIFY(clica(controle(s, QStringLiteral("B_Sair")))); });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(lote(m, 1), antes);
}

// Closed batch 2, opened by ANA: every route that would add, delete or
// change a request, or the header, is taken. A request is still opened for
// viewing. Nothing of the batch changes, and no new request opens.
void TstLoteTravado::loteFechadoNaoMuda()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString antes = lote(m, 2);
    QStringList mensagens;
    QStringList abertas; // the number of each request screen that showed
    Janelas j;
    respondeTudo(j, mensagens);
    j.sempreQue([](QWidget *w) { return w->objectName() == kSolicitacao; },
                [&](QWidget *s) {
                    abertas << qobject_cast<QLineEdit *>(controle(s, QStringLiteral("DBEdit7")))->text();
                    QVERIFY(!controle(s, QStringLiteral("B_Grava"))->isEnabled());
                    QVERIFY(clica(controle(s, QStringLiteral("B_Sair"))));
                });
    j.quando(kLote, [&](QWidget *l) {
        QTableView *grade = gradeDe(l, QStringLiteral("cxGridSolicitacaoDBTableView1"));
        const int linha = linhaCom(grade, u("N° Solicitação"), QStringLiteral("5"));
        QVERIFY(linha >= 0);
        // The grid's keys.
        QVERIFY(clicaCelula(grade, linha, 0));
        pressiona(l, Qt::CTRL | Qt::Key_Delete);
        QVERIFY(clicaCelula(grade, linha, 0));
        pressiona(l, Qt::Key_Insert);
        // The grid's pop-up items.
        escolheNoMenu(grade, linha, QStringLiteral("Exclui"));
        escolheNoMenu(grade, linha, QStringLiteral("Adiciona"));
        // The header's entries.
        tentaDigitar(controle(l, QStringLiteral("edtDescricao")), QStringLiteral("MUDADA NO LOTE FECHADO"));
        tentaDigitar(controle(l, QStringLiteral("dbmmUsoInterno")), QStringLiteral("Mudada no lote fechado"));
        // Ctrl+S where the focus is.
        pressiona(l, Qt::CTRL | Qt::Key_S);
        QVERIFY(l->isVisible());
        // A request opened for viewing: the double-click and Enter.
        QVERIFY(clicaCelula(grade, linha, 0, true));
        QVERIFY(clicaCelula(grade, linha, 0));
        pressiona(l, Qt::Key_Return);
        // Nothing that would change the batch can be clicked.
        for (const char *botao : {"btnAdicionarSolicitacao", "btnExcluiSolicitacao", "B_Grava", "B_Novo"})
            QVERIFY2(!controle(l, QString::fromLatin1(botao))->isEnabled(), botao);
        QVERIFY(clica(controle(l, QStringLiteral("B_Sair"))));
    });
    QVERIFY(alteraNaLista(lista, 2, true));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(lote(m, 2), antes);
    // Only request 5 itself was opened (twice, for viewing), never a new one.
    QCOMPARE(abertas, QStringList({QStringLiteral("5"), QStringLiteral("5")}));
    QVERIFY2(!mensagens.contains(QStringLiteral("Deseja excluir registro?")), qPrintable(mensagens.join(u(" | "))));
}

// A new batch of type "Estoque" gets its first request; then "Aplicação
// Direta" is clicked and the batch saved: the type stays what the request
// was saved with.
void TstLoteTravado::tipoFixadoPelaPrimeiraSolicitacao()
{
    Modulo m;
    m.banco().exec(QStringLiteral("UPDATE velta.config_velta SET utiliza_lead_time = 0"));
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString descricao = QStringLiteral("LOTE DO TIPO ESCOLHIDO UMA VEZ");
    QStringList mensagens;
    bool tipoHabilitado = true;
    Janelas j;
    respondeTudo(j, mensagens);
    anotaErros(j, mensagens);
    j.quando(kLote, [&](QWidget *l) {
        preencheLoteNovo(l, descricao);
        QWidget *tipo = controle(l, QStringLiteral("rdgTipoSolicitacao"));
        QVERIFY(tipo && tipo->isEnabled()); // a new batch: its type is chosen here
        auto opcao = [tipo](const QString &texto) -> QAbstractButton * {
            for (auto *b : tipo->findChildren<QRadioButton *>())
                if (b->text().remove(QLatin1Char('&')) == texto)
                    return b;
            return nullptr;
        };
        QVERIFY(clicaOpcao(opcao(QStringLiteral("Estoque"))));
        QVERIFY(clica(controle(l, QStringLiteral("btnAdicionarSolicitacao"))));
        // The request saved: "Aplicação Direta" is clicked where it can be.
        QAbstractButton *direta = opcao(u("Aplicação Direta"));
        QVERIFY(direta);
        tipoHabilitado = tipo->isEnabled();
        if (direta->isVisible() && direta->isEnabled())
            QVERIFY(clicaOpcao(direta));
        QVERIFY(clica(controle(l, QStringLiteral("B_Grava"))));
        if (l->isVisible())
            QVERIFY(clica(controle(l, QStringLiteral("B_Sair"))));
    });
    j.quando(kSolicitacao, [&](QWidget *s) {
        QVERIFY(digita(controle(s, QStringLiteral("DBEdit2")), QStringLiteral("1017")));
        pressiona(s, Qt::Key_Tab);
        QVERIFY(digita(controle(s, QStringLiteral("DBEdit3")), QStringLiteral("40")));
        QVERIFY(digita(controle(s, QStringLiteral("AdrockDBDateTimeEdit2")), QStringLiteral("25122099")));
        QVERIFY(clica(controle(s, QStringLiteral("B_Grava"))));
        QVERIFY2(!s->isVisible(), qPrintable(mensagens.join(QLatin1String(" | "))));
    });
    QVERIFY(clica(controle(lista, QStringLiteral("B_Novo"))));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(m.valor(QStringLiteral("SELECT l.tipo || '|' || string_agg(s.tipo::text, ',')"
                                    " FROM velta_mat.solicitacao_lote l JOIN velta_mat.solicitacao_compra s"
                                    " ON s.id_solicitacao_lote = l.id_solicitacao_lote"
                                    " WHERE l.descricao = '%1' GROUP BY l.tipo")
                         .arg(descricao))
                 .toString(),
             QStringLiteral("1|1"));
    QVERIFY(!tipoHabilitado); // the header saved before the request: the type no longer changes
}

void TstLoteTravado::quemSoIncluiGravaLoteNovo_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::newRow("Grava") << "Grava";
    QTest::newRow("Sair e Sim") << "Sair";
    QTest::newRow("Escape e Sim") << "Escape";
}

// A user who may add batches but not change them (ANA, restricted here)
// looks at a batch twice, then makes a new one and saves it: with "Grava",
// or leaving with "Sair" or Escape and answering the question. The new
// batch is written.
void TstLoteTravado::quemSoIncluiGravaLoteNovo()
{
    QFETCH(QString, caminho);
    Modulo m;
    m.banco().exec(QStringLiteral("INSERT INTO velta.usuario_restricao"
                                  " (usuario, no_insert, no_update, no_delete, todas_empresas)"
                                  " VALUES ('ANA', 0, 1, 0, 0)"));
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString descricao = QStringLiteral("LOTE DE QUEM SO INCLUI");
    const QString conta
        = QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_lote WHERE descricao = '%1'").arg(descricao);
    QStringList perguntas;
    Janelas j;
    for (int vista = 0; vista < 2; ++vista)
        j.quando(kLote, [&](QWidget *l) {
            QVERIFY(!controle(l, QStringLiteral("B_Grava"))->isEnabled()); // looked at only
            QVERIFY(clica(controle(l, QStringLiteral("B_Sair"))));
        });
    QVERIFY(alteraNaLista(lista, 1, true));
    QVERIFY(alteraNaLista(lista, 1, true));
    j.quando(kLote, [&](QWidget *l) {
        preencheLoteNovo(l, descricao);
        if (caminho == QLatin1String("Grava"))
            QVERIFY(clica(controle(l, QStringLiteral("B_Grava"))));
        else if (caminho == QLatin1String("Sair"))
            QVERIFY(clica(controle(l, QStringLiteral("B_Sair"))));
        else
            pressiona(l, Qt::Key_Escape);
    });
    if (caminho != QLatin1String("Grava"))
        j.naMensagem([&](QWidget *) {
            perguntas << textoDe(mensagem());
            QVERIFY(responde(mensagem(), QStringLiteral("Sim")));
        });
    QVERIFY(clica(controle(lista, QStringLiteral("B_Novo"))));
    QCOMPARE(m.valor(conta).toInt(), 1);
    if (caminho != QLatin1String("Grava"))
        QCOMPARE(perguntas, QStringList({kPergunta}));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
}

// A new batch whose date entry the person empties: "Grava" is refused in the
// person's words (no error dialog with the server's text) and nothing is
// written; the batch can still be saved once a date is typed.
void TstLoteTravado::loteSemDataRecusado()
{
    Modulo m;
    QWidget *lista = m.abreLista();
    QVERIFY(lista);
    const QString descricao = QStringLiteral("LOTE SEM DATA");
    const QString conta = QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_lote WHERE descricao = '%1'");
    QStringList mensagens;
    int gravadosSemData = -1;
    Janelas j;
    respondeTudo(j, mensagens);
    anotaErros(j, mensagens);
    j.quando(kLote, [&](QWidget *l) {
        preencheLoteNovo(l, descricao);
        QWidget *data = controle(l, QStringLiteral("edtData"));
        QVERIFY(clica(data));
        pressiona(l, Qt::CTRL | Qt::Key_A);
        pressiona(l, Qt::Key_Backspace);
        QVERIFY(clica(controle(l, QStringLiteral("B_Grava"))));
        gravadosSemData = m.valor(conta.arg(descricao)).toInt();
        QVERIFY(digita(data, QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))));
        QVERIFY(clica(controle(l, QStringLiteral("B_Grava"))));
        if (l->isVisible())
            QVERIFY(clica(controle(l, QStringLiteral("B_Sair"))));
    });
    QVERIFY(clica(controle(lista, QStringLiteral("B_Novo"))));
    QVERIFY2(j.todos() && j.inesperadas().isEmpty(), qPrintable(j.vistas().join(QLatin1String(" | "))));
    QCOMPARE(mensagens, QStringList{u("ATENÇÃO! Não foi informada a data da Solicitação.")});
    QCOMPARE(gravadosSemData, 0);
    QCOMPARE(m.valor(conta.arg(descricao)).toInt(), 1);
}

QTEST_MAIN(TstLoteTravado)
#include "tst_lote_travado.moc"
