// Closing and reopening a batch through the batch list and its batch detail
// screen, offscreen, over a fresh database as the user ANA: the closing
// columns and the header saved together, the stored PDF and what it reads,
// the reopening and its refusals, the batch without requests, an error in
// the report that leaves the batch open, and the page images of the report.

#include "TestDb.h"
#include "batches/RelatorioFechamento.h"
#include "batches/RelatorioSql.h"
#include "batches/U_SolicitacaoCompraLote.h"
#include "batches/U_SolicitacaoCompraLoteDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/report/TextMeasurer.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/MessageBox.h"
#include "tests/framework/QuandoModal.h"
#include "tests/framework/Sessao.h"
#include "tests/report/PdfProbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Batches of company 1 on a day of 2001, away from the demo data.
constexpr int kLote = 97001;        // open, its requests awaiting approval
constexpr int kLoteFechado = 97002; // closed with a stored report
constexpr int kLoteVazio = 97003;   // open, no requests
constexpr int kLoteVazioFechado = 97004;
constexpr int kGenericas = 22; // plain requests that make the report run over a page
const QString kDia = QStringLiteral("2001-03-15");

QString sqlFixture()
{
    QString s;
    // Materials of the warehouse 1: three with an active stock record, one
    // whose record is inactive (not in the report), one for the plain rows.
    s += QStringLiteral(
        "INSERT INTO velta_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_almoxarifado,"
        " codigo_unidade_medida, tipo_material, situacao, estoque_minimo, estoque_maximo, xyz) VALUES"
        " (99001, 'Motor Trifásico 50cv', 2, 1, 1, 'UN', 'M', 'A', 1, 3, 'X'),"
        " (99002, 'Crédito de Devolução', 1, 1, 1, 'UN', 'M', 'A', NULL, NULL, 'Y'),"
        " (99003, 'Parafuso Sextavado M8', 2, 2, 1, 'PC', 'M', 'A', 100, 1000, 'Z'),"
        " (99004, 'Material Sem Estoque Ativo', 1, 1, 1, 'UN', 'M', 'A', NULL, NULL, 'Z'),"
        " (99005, 'Luva de Segurança', 2, 2, 1, 'PC', 'M', 'A', 10, 50, 'Y');"
        "INSERT INTO velta_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, ativo) "
        "VALUES"
        " (99001, 1, 2, 4, 1), (99002, 1, NULL, NULL, 1), (99003, 1, 150, 1500, 1), (99004, 1, NULL, NULL, 0),"
        " (99005, 1, NULL, NULL, 1);"
        // A price of more than ten thousand, a negative one (a credit) and
        // an average cost of more than ten thousand.
        "ALTER TABLE velta_mat.item_ordem_compra DROP CONSTRAINT item_ordem_compra_valor_unitario_check;"
        "INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data_emissao, "
        "situacao)"
        " VALUES (2001, 990001, 1, '2001-03-01', 'A');"
        "INSERT INTO velta_mat.item_ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_material, quantidade, "
        "valor_unitario)"
        " VALUES (2001, 990001, 99001, 1, 12345.678), (2001, 990001, 99002, 1, -7.5);"
        "INSERT INTO velta_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, tipo_movimento, "
        "quantidade, valor_unitario)"
        " VALUES (99001, 1, '2001-02-01', 'E', 2, 15000), (99003, 1, '2001-02-01', 'E', 400, 0.35);");
    auto lote = [&](int id, const QString &fechamento) {
        s += QStringLiteral(
                 "INSERT INTO velta_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao,"
                 " descricao, origem, tipo, codigo_almoxarifado, codigo_funcionario, prioridade, uso_interno,"
                 " data_fechamento, usuario_fechamento, relatorio_aprovacao)"
                 " VALUES (%1, 1, '%2', 'LOTE %1', 'L', 2, 1, 1, 1, E'Primeira linha\\nSegunda linha', %3);")
                 .arg(id)
                 .arg(kDia, fechamento);
    };
    lote(kLote, QStringLiteral("NULL, NULL, NULL"));
    lote(kLoteFechado, QStringLiteral("'2001-03-20 10:00', 'ANA', '\\x255044462d'"));
    lote(kLoteVazio, QStringLiteral("NULL, NULL, NULL"));
    lote(kLoteVazioFechado, QStringLiteral("'2001-03-20 10:00', 'ANA', '\\x255044462d'"));
    auto pedido = [&](int lote, int numero, int material, const QString &observacao) {
        s += QStringLiteral(
                 "INSERT INTO velta_mat.solicitacao_compra (id_solicitacao_compra, ano_solicitacao,"
                 " numero_solicitacao, codigo_empresa, data, codigo_material, quantidade, codigo_unidade_medida,"
                 " marca, observacao, tipo, origem, id_solicitacao_lote, codigo_funcionario, codigo_almoxarifado,"
                 " prioridade, uso_interno, aprovado)"
                 " VALUES (%1, 2001, %1, 1, '%2 08:00', %3, 2, 'UN', 'WEG', %4, 2, 'L', %5, 1, 1, 1,"
                 " E'Primeira linha\\nSegunda linha', 'P');")
                 .arg(numero)
                 .arg(kDia)
                 .arg(material)
                 .arg(observacao)
                 .arg(lote);
    };
    pedido(kLote, 970001, 99003, QStringLiteral("E'Entregar na portaria\\n\\nUrgente'"));
    pedido(kLote, 970002, 99001, QStringLiteral("NULL"));
    pedido(kLote, 970003, 99002, QStringLiteral("NULL"));
    pedido(kLote, 970004, 99004, QStringLiteral("NULL"));
    for (int i = 0; i < kGenericas; ++i)
        pedido(kLote, 970100 + i, 99005, QStringLiteral("NULL"));
    pedido(kLoteFechado, 970201, 99001, QStringLiteral("NULL"));
    pedido(kLoteFechado, 970202, 99003, QStringLiteral("NULL"));
    return s;
}

// What the batch detail showed right after the action.
struct Tela {
    QString situacao, usuario, botao;
    bool descricaoHabilitada = true;
    bool gradeSuspensa = false;
};

} // namespace

class TstFechamento : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<TF_SolicitacaoCompraLote> form;
    QStringList errors;
    QTemporaryDir raiz;
    QString pasta; // the temporary folder the screen sees

    QVariant doLote(int id, const QString &coluna)
    {
        return t->scalar(QStringLiteral("SELECT %1 FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = %2")
                             .arg(coluna)
                             .arg(id));
    }
    QStringList arquivosTemporarios() const
    {
        return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Opens the batch from the list in its detail screen, runs `acao` there
    // (the button press, with the answers already scripted), records the
    // screen and leaves it.
    Tela naTelaDoLote(int id, const std::function<void(TF_SolicitacaoCompraLoteDetalhe *)> &acao)
    {
        form = std::make_unique<TF_SolicitacaoCompraLote>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the batch list did not show");
        const QString dia
            = QDate::fromString(doLote(id, QStringLiteral("to_char(data_solicitacao, 'YYYY-MM-DD')")).toString(),
                                Qt::ISODate)
                  .toString(QStringLiteral("dd/MM/yyyy"));
        form->edtDataInicial->setText(dia);
        form->edtDataFinal->setText(dia);
        for (QCheckBox *c : {form->chkAguardaAprovacao, form->chkAprovadas, form->chkNaoAprovadas, form->chkEmCompras,
                             form->chkCompradas, form->chkIncompletas})
            c->setChecked(true);
        QTest::mouseClick(form->B_Localiza, Qt::LeftButton);
        if (!form->MainTable.locate(QStringLiteral("chave_solicitacao;origem"), {id, QStringLiteral("L")}))
            qFatal("batch %d is not in the list", id);
        Tela tela;
        QuandoModal quando([&](QWidget *w) {
            auto *d = qobject_cast<TF_SolicitacaoCompraLoteDetalhe *>(w);
            if (d) {
                QApplication::setActiveWindow(d);
                acao(d);
                tela.situacao = d->txtSituacao->text();
                tela.usuario = d->txtUsuarioFechamento->text();
                tela.botao = d->btnFecharReabrir->text();
                tela.descricaoHabilitada = d->edtDescricao->isEnabled();
                tela.gradeSuspensa = d->Q_SolicitacaoCompra.controlsDisabled();
            }
            w->close();
        });
        QTest::mouseClick(form->B_Altera, Qt::LeftButton);
        if (!quando.ran())
            qFatal("the batch detail did not open");
        return tela;
    }
    static void fecharReabrir(TF_SolicitacaoCompraLoteDetalhe *d)
    {
        QTest::mouseClick(d->btnFecharReabrir, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a session the formats follow the default locale: these
        // screens run as in a Brazilian Portuguese session.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QVERIFY(raiz.isValid());
        pasta = raiz.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(pasta));
        qputenv("TMPDIR", pasta.toLocal8Bit());
        QCOMPARE(TF_SolicitacaoCompraLoteDetalhe::PastaTemporaria(), pasta);
    }
    void init()
    {
        qputenv("TMPDIR", pasta.toLocal8Bit());
        t = std::make_unique<TestDb>(QStringLiteral("ANA"));
        t->exec(sqlFixture());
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

    // Every caption of the closing report can be read whole in each of the
    // three languages.
    void titulosDoRelatorioCabem()
    {
        db::Query dados;
        batches::RelatorioFechamento relatorio(dados);
        report::Report &r = relatorio.report();
        const report::TextMeasurer medida;
        ui::LanguageDispatcher idioma(QStringLiteral("solicitacaocompra"));
        for (int lingua :
             {ui::LanguageDispatcher::Portuguese, ui::LanguageDispatcher::Spanish, ui::LanguageDispatcher::English}) {
            idioma.setActiveLanguage(lingua);
            r.beforePrint(r); // the captions in the current language
            QStringList cortados;
            for (report::Band *banda : {&r.pageHeader(), &r.columnHeader(), &r.detail(), &r.pageFooter()})
                for (const auto &e : banda->elements())
                    if (const auto *l = dynamic_cast<const report::Label *>(e.get()); l && !l->wordWrap()
                        && medida.textWidth(l->text(), l->fontOver(r.defaultFont())) > l->rect().width() + 0.01)
                        cortados << l->text();
            QVERIFY2(cortados.isEmpty(),
                     qPrintable(QString::number(lingua) + QStringLiteral(": ") + cortados.join(" | ")));
        }
        idioma.setActiveLanguage(ui::LanguageDispatcher::Portuguese);
    }

    // "Mês Anterior" counts what left the stock on the last day of the
    // previous month, late in the day too, as the request screen does.
    void consumoDoMesAnteriorAteOFimDoUltimoDia()
    {
        db::Query relatorio;
        relatorio.setDatabaseName(QStringLiteral("Data_Base"));
        relatorio.setSql(batches::RelatorioSql::relatorio());
        auto consumo = [&]() -> double {
            relatorio.close();
            relatorio.paramByName(QStringLiteral("ID_SOLICITACAO_LOTE")).setAsInteger(kLote);
            relatorio.open();
            if (!relatorio.locate(QStringLiteral("codigo_material"), {99001}))
                return -1;
            return relatorio.fieldByName(QStringLiteral("CONSUMO_MES_ANTERIOR")).asFloat();
        };
        const double antes = consumo();
        QVERIFY(antes >= 0);
        t->exec(QStringLiteral("INSERT INTO velta_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data,"
                               " tipo_movimento, quantidade, valor_unitario)"
                               " VALUES (99001, 1, trunc(sysdate(), 'MONTH') - interval '6 hours', 'S', 7, 0),"
                               "        (99001, 1, trunc(sysdate(), 'MONTH'), 'S', 100, 0)"));
        QCOMPARE(consumo() - antes, 7.0);
    }

    // Closing saves the pending header change with the closing user and
    // time, shows the batch closed at once and stores the report, a PDF of
    // every request of the report query with its formatted prices; no
    // temporary file is left. Reopening then clears all three.
    void fechaEReabre()
    {
        ui::MessageBoxScript script;
        script.answer(ui::MsgAnswer::Yes);
        const QDateTime antes = t->scalar(QStringLiteral("SELECT sysdate()")).toDateTime();
        Tela tela = naTelaDoLote(kLote, [](TF_SolicitacaoCompraLoteDetalhe *d) {
            d->edtDescricao->setFocus();
            d->edtDescricao->selectAll();
            QTest::keyClicks(d->edtDescricao, QStringLiteral("LOTE FECHADO"));
            fecharReabrir(d);
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown()[0].text, QString::fromUtf8("Deseja fechar a Solicitação de Compra?"));
        QCOMPARE(script.shown()[0].buttons, ui::MsgButtons::YesNo);
        QCOMPARE(tela.situacao, QStringLiteral("FECHADA"));
        QCOMPARE(tela.usuario, QStringLiteral("ANA"));
        QCOMPARE(tela.botao, QStringLiteral("&Reabrir"));
        QVERIFY(!tela.descricaoHabilitada);

        QCOMPARE(doLote(kLote, QStringLiteral("descricao")).toString(), QStringLiteral("LOTE FECHADO"));
        QCOMPARE(doLote(kLote, QStringLiteral("usuario_fechamento")).toString(), QStringLiteral("ANA"));
        const QDateTime fechado = doLote(kLote, QStringLiteral("data_fechamento")).toDateTime();
        QVERIFY2(fechado >= antes.addSecs(-1) && fechado <= antes.addSecs(120),
                 qPrintable(fechado.toString(Qt::ISODate)));
        const QByteArray pdf = doLote(kLote, QStringLiteral("relatorio_aprovacao")).toByteArray();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        QVERIFY2(arquivosTemporarios().isEmpty(), qPrintable(arquivosTemporarios().join(' ')));

        QTemporaryDir saida;
        const QString arquivo = saida.filePath(QStringLiteral("fechamento.pdf"));
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(pdf);
        }
        const QStringList paginas = probe::pageTexts(arquivo);
        QVERIFY2(paginas.size() >= 2, "the plain requests run over the first page");
        const QString texto = paginas.join(QLatin1Char('\n'));
        for (const QString &esperado :
             {QStringLiteral("2001/97001"), QStringLiteral("2001/970001"), QStringLiteral("2001/970002"),
              QStringLiteral("2001/970003"), QStringLiteral("Motor Trifásico 50cv"),
              QStringLiteral("Crédito de Devolução"), QStringLiteral("Parafuso Sextavado M8"),
              QStringLiteral("12.345,68"), QStringLiteral("15.000,00"), QStringLiteral("-7,50"), QStringLiteral("0,35"),
              QStringLiteral("Primeira linha"), QStringLiteral("Segunda linha"), QStringLiteral("Entregar na portaria"),
              QStringLiteral("Urgente"), QStringLiteral("(1) Velta Indústria de Alimentos S.A."),
              QStringLiteral("15/03/2001"), QStringLiteral("Usuário: ANA"), QStringLiteral("VARNHOLT Software")})
            QVERIFY2(texto.contains(esperado), qPrintable(esperado));
        for (int i = 0; i < kGenericas; ++i)
            QVERIFY2(texto.contains(QStringLiteral("2001/%1").arg(970100 + i)),
                     qPrintable(QString::number(970100 + i)));
        // Without an active stock record in the request's warehouse a
        // request is not in the report.
        QVERIFY(!texto.contains(QStringLiteral("Material Sem Estoque Ativo")));
        QVERIFY(!texto.contains(QStringLiteral("970004")));
        // Every page carries the header, the column titles and its number.
        for (int p = 0; p < paginas.size(); ++p) {
            QVERIFY2(paginas[p].contains(QString::fromUtf8("Solicitação de Compra")), qPrintable(QString::number(p)));
            QVERIFY(paginas[p].contains(QStringLiteral("Custo Médio")));
            QVERIFY(paginas[p].contains(QRegularExpression(QStringLiteral("Pag\\.\\s+%1\\b").arg(p + 1))));
        }
        // Letter paper.
        for (const QSizeF &s : probe::mediaBoxes(arquivo)) {
            QVERIFY(qAbs(s.width() - 612) < 1);
            QVERIFY(qAbs(s.height() - 792) < 1);
        }

        ui::MessageBoxScript reabre;
        reabre.answer(ui::MsgAnswer::Yes);
        tela = naTelaDoLote(kLote, &fecharReabrir);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(reabre.shown().size(), 1);
        QCOMPARE(reabre.shown()[0].text, QString::fromUtf8("Deseja reabrir a Solicitação de Compra?"));
        QCOMPARE(tela.situacao, QStringLiteral("ABERTA"));
        QCOMPARE(tela.usuario, QString());
        QCOMPARE(tela.botao, QStringLiteral("&Fechar"));
        QVERIFY(tela.descricaoHabilitada);
        QVERIFY(!tela.gradeSuspensa);
        QVERIFY(doLote(kLote, QStringLiteral("usuario_fechamento")).isNull());
        QVERIFY(doLote(kLote, QStringLiteral("data_fechamento")).isNull());
        QVERIFY(doLote(kLote, QStringLiteral("relatorio_aprovacao")).isNull());
    }

    // A closed batch reopens only while every request awaits approval
    // without an approval date; otherwise, or when the user says No,
    // nothing changes.
    void reaberturaRecusada_data()
    {
        QTest::addColumn<QString>("alteracao");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("aprovada") << QStringLiteral("aprovado = 'S', data_aprovacao = '2001-03-16'") << true;
        QTest::newRow("reprovada") << QStringLiteral("aprovado = 'N'") << true;
        QTest::newRow("aprovada sem data") << QStringLiteral("aprovado = 'S'") << true;
        QTest::newRow("aprovada na criação") << QStringLiteral("data_aprovacao = '2001-03-15 08:00'") << true;
        QTest::newRow("incompleta") << QStringLiteral("aprovado = NULL") << true;
        QTest::newRow("usuário diz não") << QString() << false;
    }
    void reaberturaRecusada()
    {
        QFETCH(QString, alteracao);
        QFETCH(bool, aviso);
        if (!alteracao.isEmpty())
            t->exec(QStringLiteral("UPDATE velta_mat.solicitacao_compra SET %1 WHERE numero_solicitacao = 970202")
                        .arg(alteracao));
        ui::MessageBoxScript script;
        script.answer(aviso ? ui::MsgAnswer::Ok : ui::MsgAnswer::No);
        const Tela tela = naTelaDoLote(kLoteFechado, &fecharReabrir);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(script.shown().size(), 1);
        if (aviso) {
            QCOMPARE(script.shown()[0].text,
                     QString::fromUtf8("Só é possível reabrir Solicitações de Compra que estejam na situação "
                                       "\"Aguardando Aprovação\"."));
            QCOMPARE(script.shown()[0].type, ui::MsgType::Warning);
        } else {
            QCOMPARE(script.shown()[0].text, QString::fromUtf8("Deseja reabrir a Solicitação de Compra?"));
        }
        QCOMPARE(tela.situacao, QStringLiteral("FECHADA"));
        QCOMPARE(tela.botao, QStringLiteral("&Reabrir"));
        QVERIFY(!tela.gradeSuspensa);
        QCOMPARE(doLote(kLoteFechado, QStringLiteral("usuario_fechamento")).toString(), QStringLiteral("ANA"));
        QVERIFY(!doLote(kLoteFechado, QStringLiteral("data_fechamento")).isNull());
        QCOMPARE(doLote(kLoteFechado, QStringLiteral("relatorio_aprovacao")).toByteArray(), QByteArray("%PDF-"));
    }

    // A batch without requests can be neither closed nor reopened.
    void loteSemSolicitacoes_data()
    {
        QTest::addColumn<int>("lote");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("aberto") << kLoteVazio << QStringLiteral("ABERTA");
        QTest::newRow("fechado") << kLoteVazioFechado << QStringLiteral("FECHADA");
    }
    void loteSemSolicitacoes()
    {
        QFETCH(int, lote);
        QFETCH(QString, situacao);
        const QVariant antes = doLote(lote, QStringLiteral("usuario_fechamento"));
        ui::MessageBoxScript script;
        const Tela tela = naTelaDoLote(lote, &fecharReabrir);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown()[0].text, QString::fromUtf8("Náo há itens informados na Solicitação de Compra"));
        QCOMPARE(script.shown()[0].type, ui::MsgType::Information);
        QCOMPARE(script.shown()[0].buttons, ui::MsgButtons::Ok);
        QCOMPARE(tela.situacao, situacao);
        QCOMPARE(doLote(lote, QStringLiteral("usuario_fechamento")), antes);
    }

    // The report is part of the closing: when it cannot be printed or
    // stored, the batch stays open without a report, the screen shows it
    // open and the error reaches the error dialog.
    void erroNoRelatorio_data()
    {
        QTest::addColumn<bool>("semPasta");
        QTest::addColumn<QString>("erro");
        QTest::newRow("impressão") << true << QString::fromUtf8("arquivo temporário");
        QTest::newRow("gravação") << false << QStringLiteral("relatorio recusado");
    }
    void erroNoRelatorio()
    {
        QFETCH(bool, semPasta);
        QFETCH(QString, erro);
        if (semPasta)
            qputenv("TMPDIR", raiz.filePath(QStringLiteral("nao-existe")).toLocal8Bit());
        else
            t->exec(QStringLiteral(
                "CREATE FUNCTION velta_mat.recusa_relatorio() RETURNS trigger LANGUAGE plpgsql AS $$"
                " BEGIN RAISE EXCEPTION 'relatorio recusado'; END $$;"
                "CREATE TRIGGER recusa_relatorio BEFORE UPDATE ON velta_mat.solicitacao_lote FOR EACH ROW"
                " WHEN (NEW.relatorio_aprovacao IS NOT NULL) EXECUTE FUNCTION velta_mat.recusa_relatorio();"));
        ui::MessageBoxScript script;
        // Yes to closing; No to saving a pending change on leaving.
        for (ui::MsgAnswer a : {ui::MsgAnswer::Yes, ui::MsgAnswer::No, ui::MsgAnswer::No})
            script.answer(a);
        const Tela tela = naTelaDoLote(kLote, &fecharReabrir);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(erro), qPrintable(errors[0]));
        QCOMPARE(tela.situacao, QStringLiteral("ABERTA"));
        QCOMPARE(tela.usuario, QString());
        QCOMPARE(tela.botao, QStringLiteral("&Fechar"));
        QVERIFY(tela.descricaoHabilitada);
        for (const char *coluna : {"usuario_fechamento", "data_fechamento", "relatorio_aprovacao"})
            QVERIFY2(doLote(kLote, QString::fromLatin1(coluna)).isNull(), coluna);
        QVERIFY(arquivosTemporarios().isEmpty());
    }

    // A closing or reopening whose save the database refuses changes
    // nothing: the batch keeps its closing columns and its report, the
    // screen shows it as it was, and the error reaches the error dialog.
    void gravacaoRecusada_data()
    {
        QTest::addColumn<int>("lote");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("botao");
        QTest::newRow("fechamento") << kLote << QStringLiteral("ABERTA") << QStringLiteral("&Fechar");
        QTest::newRow("reabertura") << kLoteFechado << QStringLiteral("FECHADA") << QStringLiteral("&Reabrir");
    }
    void gravacaoRecusada()
    {
        QFETCH(int, lote);
        QFETCH(QString, situacao);
        QFETCH(QString, botao);
        t->exec(
            QStringLiteral("CREATE FUNCTION velta_mat.recusa_fechamento() RETURNS trigger LANGUAGE plpgsql AS $$"
                           " BEGIN RAISE EXCEPTION 'fechamento recusado'; END $$;"
                           "CREATE TRIGGER recusa_fechamento BEFORE UPDATE ON velta_mat.solicitacao_lote FOR EACH ROW"
                           " WHEN (OLD.usuario_fechamento IS DISTINCT FROM NEW.usuario_fechamento)"
                           " EXECUTE FUNCTION velta_mat.recusa_fechamento();"));
        const QVariant usuario = doLote(lote, QStringLiteral("usuario_fechamento"));
        const QVariant relatorio = doLote(lote, QStringLiteral("relatorio_aprovacao"));
        ui::MessageBoxScript script;
        // Yes to the action; No to saving the pending change on leaving.
        for (ui::MsgAnswer a : {ui::MsgAnswer::Yes, ui::MsgAnswer::No, ui::MsgAnswer::No})
            script.answer(a);
        const Tela tela = naTelaDoLote(lote, &fecharReabrir);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(QStringLiteral("fechamento recusado")), qPrintable(errors[0]));
        QCOMPARE(tela.situacao, situacao);
        QCOMPARE(tela.botao, botao);
        QVERIFY(!tela.gradeSuspensa);
        QCOMPARE(doLote(lote, QStringLiteral("usuario_fechamento")), usuario);
        QCOMPARE(doLote(lote, QStringLiteral("relatorio_aprovacao")), relatorio);
        QVERIFY(arquivosTemporarios().isEmpty());
    }

    // The closing report of a demo batch as page images, to look at.
    void imagensDoRelatorio()
    {
        const int demo
            = t->scalar(QStringLiteral("SELECT min(id_solicitacao_lote) FROM velta_mat.solicitacao_compra")).toInt();
        QVERIFY(demo > 0);
        t->exec(QStringLiteral("UPDATE velta_mat.solicitacao_lote SET usuario_fechamento = NULL, data_fechamento = NULL"
                               " WHERE id_solicitacao_lote IN (%1, %2)")
                    .arg(demo)
                    .arg(kLote));
        // The logo is the one of the session's current company.
        QVERIFY(QSqlQuery(t->db()).exec(QStringLiteral("SELECT set_config('velta.empresa', '1', false)")));
        QDir().mkpath(QStringLiteral(TELAS_DIR));
        for (int lote : {demo, kLote}) {
            ui::MessageBoxScript script;
            script.answer(ui::MsgAnswer::Yes);
            naTelaDoLote(lote, [lote](TF_SolicitacaoCompraLoteDetalhe *d) {
                fecharReabrir(d);
                QApplication::processEvents();
                d->grab().save(QStringLiteral(TELAS_DIR "/detalhe_%1_fechado.png").arg(lote));
            });
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
            const QString arquivo = QStringLiteral(TELAS_DIR "/fechamento_%1.pdf").arg(lote);
            {
                QFile f(arquivo);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(doLote(lote, QStringLiteral("relatorio_aprovacao")).toByteArray());
            }
            const QImage pagina
                = probe::pageImage(arquivo, 1, 100, QStringLiteral(TELAS_DIR "/fechamento_%1_p1").arg(lote));
            QVERIFY(!pagina.isNull());
            // The company logo prints at the top left.
            QVERIFY(probe::darkPixels(pagina, QRect(30, 30, 180, 60)) > 50);
        }
    }
};

QTEST_MAIN(TstFechamento)
#include "tst_fechamento.moc"
