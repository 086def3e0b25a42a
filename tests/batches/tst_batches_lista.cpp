// The batch list screen offscreen over a fresh database as the user ANA:
// what it shows at start, the situation filters and row colours over the
// fixture requests, a new batch through the batch detail, the description
// rule, the copy of header changes to the batch's requests, and deletion.

#include "ListaFixture.h"
#include "batches/U_SolicitacaoCompraLote.h"
#include "batches/U_SolicitacaoCompraLoteDetalhe.h"
#include "data/Sessao.h"
#include "data/U_Rotinas.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/MessageBox.h"
#include "tests/framework/QuandoModal.h"
#include "tests/framework/Sessao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace lista;

namespace {

// A request already decided: approved, in purchasing, bought or written off.
// Header changes of its batch leave it as it was decided.
const QString kDecidida = QStringLiteral("(nvl(aprovado, 'P') = 'S' OR nvl(numero_processo, 0) <> 0"
                                         " OR nvl(ordem_compra, 0) > 0 OR data_baixa IS NOT NULL)");

const QColor purpura(128, 0, 128), verde(0, 128, 0), vermelho(255, 0, 0), azul(0, 0, 255), preto(0, 0, 0),
    cinza(128, 128, 128);

// Expected colour of each fixture case's row, write-offs off and on.
struct CorCaso {
    const char *nome;
    QColor sem, com;
};
const CorCaso kCores[] = {
    {"aguardando", purpura, purpura},
    {"aguardando com data", purpura, purpura},
    {"aprovada", verde, verde},
    {"aprovada sem data", verde, verde},
    {"em compras", azul, azul},
    {"reprovada", vermelho, vermelho},
    {"reprovada com processo", vermelho, vermelho},
    {"comprada", preto, preto},
    {"incompleta com processo", azul, azul},
    {"incompleta", preto, preto},
    {"aguardando baixada", purpura, cinza},
    {"reprovada baixada", vermelho, cinza},
    {"comprada baixada", preto, cinza},
    {"em compras baixada", azul, cinza},
    {"processo sem ordem nula", azul, azul}, // the colours read NULL as 0
    {"aprovada sem ordem nula", verde, verde},
};

} // namespace

class TstLista : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<TF_SolicitacaoCompraLote> form;
    QStringList errors;

    void mostra()
    {
        form = std::make_unique<TF_SolicitacaoCompraLote>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // The fixture day, every situation wanted, re-read by the button.
    void noDiaDaFixture()
    {
        form->edtDataInicial->setText(dia().toString(QStringLiteral("dd/MM/yyyy")));
        form->edtDataFinal->setText(dia().toString(QStringLiteral("dd/MM/yyyy")));
        for (QCheckBox *c : {form->chkAguardaAprovacao, form->chkAprovadas, form->chkNaoAprovadas, form->chkEmCompras,
                             form->chkCompradas, form->chkIncompletas})
            c->setChecked(true);
        QTest::mouseClick(form->B_Localiza, Qt::LeftButton);
    }
    bool acha(int chave, const QString &origem)
    {
        return form->MainTable.locate(QStringLiteral("chave_solicitacao;origem"), {chave, origem});
    }
    QColor corDaLinha()
    {
        const int row = form->MainTable.recNo();
        QAbstractItemModel *m = form->cxGridPrincipal->view()->model();
        return m->data(m->index(row, 0), Qt::ForegroundRole).value<QBrush>().color();
    }
    int qtdeBanco(const QString &where)
    {
        return t->scalar(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra WHERE ") + where).toInt();
    }

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<TestDb>(QStringLiteral("ANA"));
        carrega(*t);
        // Write-offs off unless a test turns them on.
        t->exec(QStringLiteral("UPDATE velta.config_velta SET utiliza_baixa_solicit_compra = 0"));
        data::Sessao::esquece();
        database = motorSobre(*t);
        errors.clear();
        coletaErros(errors);
    }
    void cleanup()
    {
        form.reset();
        ui::setExceptionHandler({});
        database.reset();
        t.reset();
    }

    void inicioDaTela()
    {
        mostra();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(form->windowTitle(), QString::fromUtf8("Solicitação de Compra"));
        QVERIFY(form->chkAguardaAprovacao->isChecked());
        QVERIFY(form->chkAprovadas->isChecked());
        QVERIFY(!form->chkNaoAprovadas->isChecked());
        QVERIFY(form->chkEmCompras->isChecked());
        QVERIFY(!form->chkCompradas->isChecked());
        QVERIFY(!form->chkIncompletas->isChecked());
        QCOMPARE(form->DBComboBoxEmpresa->currentText(), QString::fromUtf8("( 01) Velta Indústria de Alimentos S.A."));
        const QDate hoje = t->scalar(QStringLiteral("SELECT current_date")).toDate();
        QCOMPARE(form->edtDataFinal->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(form->edtDataInicial->text(), hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(form->MainTable.isActive());
        QVERIFY(form->B_Filtro->isHidden());
        QVERIFY(form->B_Print->isHidden());
        QVERIFY(form->B_Pesquisa_Principal->isHidden());
        const int baixadas = form->cxGridPrincipal->columnOfField(QStringLiteral("BAIXADAS"));
        QVERIFY(form->cxGridPrincipal->view()->isColumnHidden(baixadas));
        QVERIFY(form->cxGridPrincipal->view()->isColumnHidden(
            form->cxGridPrincipal->columnOfField(QStringLiteral("APROVADO"))));
        QVERIFY(!form->cxGridPrincipal->view()->isColumnHidden(
            form->cxGridPrincipal->columnOfField(QStringLiteral("MATERIAIS"))));

        // Shown again in the session, it waits for the server four times (what
        // does not depend on the list's first row or the server's date goes
        // together), and shows the same.
        const int linhas = form->MainTable.recordCount();
        form.reset();
        const quint64 antes = database->connection().roundTripCount();
        mostra();
        QVERIFY2(database->connection().roundTripCount() - antes <= 4,
                 qPrintable(QString::number(database->connection().roundTripCount() - antes)));
        QCOMPARE(form->DBComboBoxEmpresa->currentText(), QString::fromUtf8("( 01) Velta Indústria de Alimentos S.A."));
        QCOMPARE(form->edtDataInicial->text(), hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(form->MainTable.recordCount(), linhas);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));

        // With write-offs in use the column shows.
        form.reset();
        t->exec(QStringLiteral("UPDATE velta.config_velta SET utiliza_baixa_solicit_compra = 1"));
        data::Sessao::esquece();
        mostra();
        QVERIFY(!form->cxGridPrincipal->view()->isColumnHidden(baixadas));

        // A period field left empty is refilled with the server date.
        form->edtDataInicial->setFocus();
        form->edtDataInicial->clear();
        form->chkAprovadas->setFocus();
        QCOMPARE(form->edtDataInicial->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // Each case's loose row and single-request batch: colour by the rules,
    // with write-offs off and on.
    void coresDasLinhas_data()
    {
        QTest::addColumn<int>("utilizaBaixa");
        QTest::newRow("sem baixa") << 0;
        QTest::newRow("com baixa") << 1;
    }
    void coresDasLinhas()
    {
        QFETCH(int, utilizaBaixa);
        t->exec(QStringLiteral("UPDATE velta.config_velta SET utiliza_baixa_solicit_compra = %1").arg(utilizaBaixa));
        data::Sessao::esquece();
        mostra();
        noDiaDaFixture();
        // A row is listed when one of its situations holds (a batch also
        // when its request has no approval code), and then has its colour.
        auto listada = [](const std::array<int, NSit> &f, bool incompleta) {
            return incompleta || std::any_of(f.begin(), f.begin() + Baix, [](int v) { return v == 1; });
        };
        const auto &cs = casos();
        int coloridas = 0;
        for (int i = 0; i < int(cs.size()); ++i) {
            QCOMPARE(QByteArray(kCores[i].nome), QByteArray(cs[i].nome));
            const QColor esperada = utilizaBaixa ? kCores[i].com : kCores[i].sem;
            const bool avulsa = listada(utilizaBaixa ? cs[i].avulsaB : cs[i].avulsa, false);
            QVERIFY2(acha(idAvulsa + i, i % 2 ? QStringLiteral("C") : QStringLiteral("P")) == avulsa, cs[i].nome);
            if (avulsa) {
                QVERIFY2(corDaLinha() == esperada, cs[i].nome);
                ++coloridas;
            }
            const bool lote = listada(utilizaBaixa ? cs[i].loteB : cs[i].lote, cs[i].aprovado == nullptr);
            QVERIFY2(acha(idLoteUnico + i, QStringLiteral("L")) == lote, cs[i].nome);
            if (lote) {
                QVERIFY2(corDaLinha() == esperada, cs[i].nome);
                ++coloridas;
            }
        }
        QVERIFY(coloridas > int(cs.size()));
        QVERIFY(acha(idLoteVazio, QStringLiteral("L")));
        QCOMPARE(corDaLinha(), preto);
    }

    // A write-off setting other than 0 and 1: nothing is live, and a row
    // with an approval code is drawn purple, one without it black.
    void baixaInvalidaPintaPurpura()
    {
        t->exec(QStringLiteral("UPDATE velta.config_velta SET utiliza_baixa_solicit_compra = 2"));
        data::Sessao::esquece();
        mostra();
        noDiaDaFixture();
        QVERIFY(acha(idAvulsa + 5, QStringLiteral("C"))); // reprovada
        QCOMPARE(corDaLinha(), purpura);
        QVERIFY(acha(idLoteVazio, QStringLiteral("L")));
        QCOMPARE(corDaLinha(), preto);
    }

    // The check boxes re-read the list: with only "Não Aprovadas" the
    // listed rows are those whose not-approved flag holds; counts of the
    // batch holding every case agree with the fixture's sums.
    void filtrosEContagens()
    {
        mostra();
        noDiaDaFixture();
        for (QCheckBox *c : {form->chkAguardaAprovacao, form->chkAprovadas, form->chkEmCompras, form->chkCompradas,
                             form->chkIncompletas})
            c->setChecked(false);
        QTest::mouseClick(form->chkNaoAprovadas, Qt::LeftButton); // off: nothing wanted
        QCOMPARE(form->MainTable.recordCount(), 0);
        QTest::mouseClick(form->chkNaoAprovadas, Qt::LeftButton); // on
        const auto &cs = casos();
        for (int i = 0; i < int(cs.size()); ++i) {
            QVERIFY2(acha(idAvulsa + i, i % 2 ? QStringLiteral("C") : QStringLiteral("P")) == bool(cs[i].avulsa[Rep]),
                     cs[i].nome);
            QVERIFY2(acha(idLoteUnico + i, QStringLiteral("L")) == bool(cs[i].lote[Rep]), cs[i].nome);
        }
        QVERIFY(!acha(idLoteVazio, QStringLiteral("L")));

        QTest::mouseClick(form->chkIncompletas, Qt::LeftButton);
        QVERIFY(acha(idLoteVazio, QStringLiteral("L")));
        // The batch of every case: its first request awaits approval, so
        // "Aguardando Aprovação" lists it; its counts are the fixture's sums.
        QTest::mouseClick(form->chkAguardaAprovacao, Qt::LeftButton);
        QVERIFY(acha(idLoteTodos, QStringLiteral("L")));
        std::array<int, NSit> soma{};
        for (const Caso &c : casos())
            for (int s = 0; s < NSit; ++s)
                soma[s] += c.lote[s];
        QCOMPARE(int(form->MainTable.fieldByName(QStringLiteral("quantidade_solicitacao")).asInteger()),
                 int(casos().size()));
        const char *const colunas[NSit]
            = {"aguardando_aprovacao", "aprovadas", "reprovadas", "em_compras", "compradas", "baixadas"};
        for (int s = 0; s < NSit; ++s)
            QVERIFY2(int(form->MainTable.fieldByName(QString::fromLatin1(colunas[s])).asInteger()) == soma[s],
                     colunas[s]);
    }

    // A new batch through the batch detail: the defaults, saved.
    void novoLote()
    {
        mostra();
        QuandoModal quando([](QWidget *w) {
            auto *d = qobject_cast<TF_SolicitacaoCompraLoteDetalhe *>(w);
            QVERIFY(d);
            d->edtDescricao->setFocus();
            QTest::keyClicks(d->edtDescricao, QStringLiteral("lote novo"));
            QTest::mouseClick(d->B_Grava, Qt::LeftButton);
            if (d->isVisible())
                QTest::mouseClick(d->B_Sair, Qt::LeftButton);
        });
        const double antes
            = t->scalar(QStringLiteral("SELECT last_value FROM velta_mat.sq_solicitacao_lote")).toDouble();
        QTest::mouseClick(form->B_Novo, Qt::LeftButton);
        QVERIFY(quando.ran());
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        const QVariant id = t->scalar(QStringLiteral(
            "SELECT max(id_solicitacao_lote) FROM velta_mat.solicitacao_lote WHERE descricao = 'LOTE NOVO'"));
        QVERIFY(!id.isNull());
        QVERIFY(id.toDouble() > antes);
        const QString linha
            = t->scalar(QStringLiteral(
                            "SELECT codigo_empresa||'|'||to_char(data_solicitacao,'YYYY-MM-DD "
                            "HH24:MI:SS')||'|'||usuario_criacao||'|'||origem"
                            "||'|'||tipo||'|'||prioridade||'|'||codigo_funcionario||'|'||(data_criacao is not null)"
                            " FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = %1")
                            .arg(id.toString()))
                  .toString();
        QCOMPARE(linha,
                 QStringLiteral("1|%1 00:00:00|ANA|L|1|0|1|true").arg(QDate::currentDate().toString(Qt::ISODate)));
        // The list was re-read; without requests it is listed as incomplete.
        QVERIFY(!acha(id.toInt(), QStringLiteral("L")));
        QTest::mouseClick(form->chkIncompletas, Qt::LeftButton);
        QVERIFY(acha(id.toInt(), QStringLiteral("L")));
    }

    // Saving without description: the warning and the record stays in edit.
    void descricaoObrigatoria()
    {
        mostra();
        noDiaDaFixture();
        QVERIFY(acha(idLoteVazio, QStringLiteral("L")));
        ui::MessageBoxScript script;
        form->MainTable.edit();
        form->MainTable.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QString());
        bool abortado = false;
        try {
            form->MainTable.post();
        } catch (const Abort &) {
            abortado = true;
        }
        QVERIFY(abortado);
        QCOMPARE(form->MainTable.state(), db::State::Edit);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown()[0].text, QString::fromUtf8("ATENÇÃO! Não foi informada a descrição da Solicitação."));
        QCOMPARE(script.shown()[0].type, ui::MsgType::Warning);
        form->MainTable.cancel();
    }

    // A change of requester and internal use reaches every request of the
    // batch still undecided, and none already approved, bought or written
    // off; a description-only change reaches none. The batch's counts are
    // refreshed on the record.
    void cabecalhoCopiadoAsSolicitacoes()
    {
        mostra();
        noDiaDaFixture();
        QVERIFY(acha(idLoteTodos, QStringLiteral("L")));
        t->exec(
            QStringLiteral("UPDATE velta_mat.solicitacao_compra SET aprovado = 'P' WHERE id_solicitacao_compra = %1")
                .arg(idAvulsa + 200 + 2)); // the batch's counts change behind the list's back
        const QString fora
            = QStringLiteral("codigo_funcionario = 2 AND (id_solicitacao_lote IS NULL OR id_solicitacao_lote <> %1)")
                  .arg(idLoteTodos);
        const int foraAntes = qtdeBanco(fora);
        const QString lote = QStringLiteral("id_solicitacao_lote = %1").arg(idLoteTodos);
        const int decididas = qtdeBanco(lote + QStringLiteral(" AND ") + kDecidida);
        QVERIFY(decididas > 0 && decididas < int(casos().size()));
        form->MainTable.edit();
        form->MainTable.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).setAsInteger(2);
        form->MainTable.fieldByName(QStringLiteral("USO_INTERNO")).setAsString(QStringLiteral("uso novo"));
        form->MainTable.post();
        form->MainTable.applyUpdates();
        form->MainTable.commitUpdates();
        QCOMPARE(qtdeBanco(lote), int(casos().size()));
        QCOMPARE(qtdeBanco(lote + QStringLiteral(" AND codigo_funcionario = 2 AND uso_interno = 'uso novo'")),
                 int(casos().size()) - decididas);
        QCOMPARE(qtdeBanco(lote + QStringLiteral(" AND uso_interno = 'uso novo' AND ") + kDecidida), 0);
        int aguardando = 1;
        for (const Caso &c : casos())
            aguardando += c.lote[Ag];
        QCOMPARE(int(form->MainTable.fieldByName(QStringLiteral("aguardando_aprovacao")).asInteger()), aguardando);
        QCOMPARE(int(form->MainTable.fieldByName(QStringLiteral("quantidade_solicitacao")).asInteger()),
                 int(casos().size()));
        // Other requests are untouched.
        QCOMPARE(qtdeBanco(fora), foraAntes);

        t->exec(QStringLiteral("UPDATE velta_mat.solicitacao_compra SET codigo_funcionario = 3 WHERE ") + lote);
        form->MainTable.edit();
        form->MainTable.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("OUTRA"));
        form->MainTable.post();
        form->MainTable.applyUpdates();
        form->MainTable.commitUpdates();
        QCOMPARE(qtdeBanco(lote + QStringLiteral(" AND codigo_funcionario = 3")), int(casos().size()));
        QCOMPARE(t->scalar(QStringLiteral("SELECT descricao FROM velta_mat.solicitacao_lote WHERE ") + lote).toString(),
                 QStringLiteral("OUTRA"));
    }

    // The same copy through the batch detail's save (B_Altera, a new
    // requester typed, Gravar): the requests and the batch are written
    // together.
    void cabecalhoPeloDetalhe()
    {
        mostra();
        noDiaDaFixture();
        QVERIFY(acha(idLoteTodos, QStringLiteral("L")));
        // The batch opens after one round trip: its requests, the requester's
        // name and the permissions go together (the chart-of-accounts setting
        // is read once a session, here already).
        LeConfiguracao(QStringLiteral("plano_contas_unificado"));
        const quint64 antes = database->connection().roundTripCount();
        quint64 abertura = 0;
        QString nome;
        QuandoModal quando([&](QWidget *w) {
            abertura = database->connection().roundTripCount() - antes;
            auto *d = qobject_cast<TF_SolicitacaoCompraLoteDetalhe *>(w);
            QVERIFY(d);
            nome = d->MainTable->fieldByName(QStringLiteral("NOME_FUNCIONARIO")).asString();
            QApplication::setActiveWindow(d);
            d->dbedtSolicitante->setFocus();
            d->dbedtSolicitante->selectAll();
            QTest::keyClick(d->dbedtSolicitante, Qt::Key_Backspace);
            QTest::keyClicks(d->dbedtSolicitante, QStringLiteral("2"));
            d->edtDescricao->setFocus();
            QTest::mouseClick(d->B_Grava, Qt::LeftButton);
            if (d->isVisible())
                QTest::mouseClick(d->B_Sair, Qt::LeftButton);
        });
        const QString lote = QStringLiteral("id_solicitacao_lote = %1").arg(idLoteTodos);
        const QString decididas = QStringLiteral("SELECT string_agg(id_solicitacao_compra || ':' || codigo_funcionario,"
                                                 " ',' ORDER BY 1) FROM velta_mat.solicitacao_compra WHERE ")
            + lote + QStringLiteral(" AND ") + kDecidida;
        const QString decididasAntes = t->scalar(decididas).toString();
        QVERIFY(!decididasAntes.isEmpty());
        ui::MessageBoxScript script;
        QTest::mouseClick(form->B_Altera, Qt::LeftButton);
        QVERIFY(quando.ran());
        QCOMPARE(abertura, quint64(1));
        QVERIFY(!nome.isEmpty());
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(qtdeBanco(lote + QStringLiteral(" AND codigo_funcionario <> 2 AND NOT ") + kDecidida), 0);
        QCOMPARE(t->scalar(decididas).toString(), decididasAntes);
        QCOMPARE(t->scalar(QStringLiteral("SELECT codigo_funcionario FROM velta_mat.solicitacao_lote WHERE ") + lote)
                     .toInt(),
                 2);
    }

    // Deleting a batch asks first: No keeps it, Yes removes the batch row.
    void excluiLote()
    {
        mostra();
        noDiaDaFixture();
        const QString onde
            = QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = %1")
                  .arg(idLoteVazio);
        {
            ui::MessageBoxScript script;
            script.answer(ui::MsgAnswer::No);
            QVERIFY(acha(idLoteVazio, QStringLiteral("L")));
            QTest::mouseClick(form->B_Exclui, Qt::LeftButton);
            QCOMPARE(script.shown().size(), 1);
            QCOMPARE(script.shown()[0].text, QStringLiteral("Deseja excluir registro?"));
            QCOMPARE(t->scalar(onde).toInt(), 1);
        }
        {
            ui::MessageBoxScript script;
            script.answer(ui::MsgAnswer::Yes);
            QVERIFY(acha(idLoteVazio, QStringLiteral("L")));
            QTest::mouseClick(form->B_Exclui, Qt::LeftButton);
            QCOMPARE(t->scalar(onde).toInt(), 0);
            QVERIFY(!acha(idLoteVazio, QStringLiteral("L")));
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }
};

QTEST_MAIN(TstLista)
#include "tst_batches_lista.moc"
