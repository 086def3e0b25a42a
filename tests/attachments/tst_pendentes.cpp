// The pending-requests dialog: which requests it lists and with what
// quantity, in both ways of counting, and its total; and the one-call
// opening from the request screen.

#include "AnexosFixture.h"
#include "Pessoa.h"
#include "data/Sessao.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormSupport.h"
#include "requests/U_SolicitacoesPendentes.h"

#include <QApplication>
#include <QPointer>
#include <QtTest>

namespace {

// Material 9901 has stock rows in warehouses 1 and 2; 9902 has none. The
// request being shown is 2026/1000, dated 10/03/2026 14:30.
const char *const kCenario = R"SQL(
INSERT INTO velta_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_almoxarifado,
  codigo_unidade_medida, tipo_material, situacao) VALUES
  (9901, 'Luva de Raspa', 1, 1, 1, 'UN', 'M', 'A'),
  (9902, 'Óculos de Proteção', 1, 1, 1, 'UN', 'M', 'A');
INSERT INTO velta_mat.estoque (codigo_material, codigo_almoxarifado, ativo) VALUES (9901, 1, 1), (9901, 2, 1);
INSERT INTO velta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, data_emissao)
  VALUES (2026, 55, 1, timestamp '2026-03-05 00:00');
INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_almoxarifado,
  data, codigo_material, quantidade, aprovado, id_item_compra, ano_processo, numero_processo) VALUES
  (2026, 1000, 1, 1, timestamp '2026-03-10 14:30', 9901, 5, 'S', NULL, NULL, NULL),
  (2026, 1001, 1, 1, timestamp '2026-03-01 00:00', 9901, 10, 'S', NULL, NULL, NULL),
  (2026, 1002, 1, 1, timestamp '2026-03-05 00:00', 9901, 4, 'S', NULL, NULL, NULL),
  (2026, 1003, 1, 1, timestamp '2026-03-02 00:00', 9901, 7, 'S', NULL, NULL, NULL),
  (2026, 1004, 1, 1, timestamp '2026-03-15 00:00', 9901, 3, 'S', NULL, NULL, NULL),
  (2026, 1005, 1, 1, timestamp '2026-03-01 00:00', 9901, 8, 'N', NULL, NULL, NULL),
  (2026, 1006, 1, 1, timestamp '2026-03-01 00:00', 9901, 9, 'S', 1, NULL, NULL),
  (2026, 1007, 1, 1, timestamp '2026-03-04 00:00', 9901, 6, 'S', NULL, 2026, 55),
  (2026, 1008, 2, 3, timestamp '2026-03-03 00:00', 9901, 2, 'S', NULL, NULL, NULL),
  (2026, 1009, 1, 2, timestamp '2026-03-03 00:00', 9901, 1.5, 'P', NULL, NULL, NULL),
  (2026, 1010, 1, 1, timestamp '2026-03-03 00:00', 9901, 2, 'S', NULL, NULL, NULL),
  (2026, 1011, 1, 1, timestamp '2026-03-10 18:00', 9901, 1, 'S', NULL, NULL, NULL),
  (2026, 1012, 1, 1, timestamp '2026-03-06 00:00', 9901, 0.25, 'P', NULL, 2026, 56),
  (2026, 1013, 1, NULL, timestamp '2026-03-02 00:00', 9901, 3, 'S', NULL, NULL, NULL),
  (2026, 1020, 1, 1, timestamp '2026-03-01 00:00', 9902, 4, 'S', NULL, NULL, NULL);
INSERT INTO velta_mat.baixa_solicitacao_compra (ano_solicitacao, numero_solicitacao, data_baixa) VALUES
  (2026, 1002, timestamp '2026-03-08 09:00'),
  (2026, 1003, timestamp '2026-03-20 09:00'),
  (2026, 1010, timestamp '2026-03-10 16:00');
)SQL";

} // namespace

class TstPendentes : public QObject {
    Q_OBJECT

    AnexosFixture f;

    // "company/number=quantity" of each listed row, in the listed order.
    static QStringList linhas(db::Query &q)
    {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1/%2=%3")
                       .arg(q.fieldByName(QStringLiteral("codigo_empresa")).asInteger())
                       .arg(q.fieldByName(QStringLiteral("numero_solicitacao")).asInteger())
                       .arg(q.fieldByName(QStringLiteral("quantidade")).asFloat(), 0, 'f', 2);
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a session the formats follow the default locale: these
        // screens run as in a Brazilian Portuguese session.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void init()
    {
        f.setUp();
        f.t->exec(QString::fromUtf8(kCenario));
    }

    void cleanup() { f.tearDown(); }

    void lista_data()
    {
        QTest::addColumn<int>("baixa"); // velta.config_velta.utiliza_baixa_solicit_compra
        QTest::addColumn<int>("material");
        QTest::addColumn<int>("empresa");
        QTest::addColumn<int>("almoxarifado");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<QString>("total");

        // Written off on or before the base day (1002, and 1010 later that
        // day) counts 0, written off after it (1003) in full; one of the
        // shown request's day (1011) is listed, the shown request itself is
        // not (as in the panel's figure); one with a purchase order (1007)
        // is.
        QTest::newRow("baixa, empresa e almoxarifado")
            << 1 << 9901 << 1 << 1 << QStringList{"1/1001=10.00", "1/1003=7.00", "1/1010=0.00", "1/1007=6.00",
                                                  "1/1002=0.00",  "1/1012=0.25", "1/1011=1.00"}
            << " 24,25";
        // Without write-offs: the shown request and the one whose process
        // has an order are not listed; written-off ones count in full.
        QTest::newRow("sem baixa, empresa e almoxarifado")
            << 0 << 9901 << 1 << 1
            << QStringList{"1/1001=10.00", "1/1003=7.00", "1/1010=2.00", "1/1002=4.00", "1/1012=0.25", "1/1011=1.00"}
            << " 24,25";
        // Company and warehouse 0 let every one through; a request without
        // warehouse (1013) has none to match.
        QTest::newRow("sem baixa, todas as empresas e almoxarifados")
            << 0 << 9901 << 0 << 0 << QStringList{"1/1001=10.00", "1/1003=7.00", "1/1009=1.50", "1/1010=2.00",
                                                  "1/1002=4.00",  "1/1012=0.25", "1/1011=1.00", "2/1008=2.00"}
            << " 27,75";
        QTest::newRow("baixa, todos os almoxarifados")
            << 1 << 9901 << 1 << 0 << QStringList{"1/1001=10.00", "1/1003=7.00", "1/1009=1.50", "1/1010=0.00",
                                                  "1/1007=6.00",  "1/1002=0.00", "1/1012=0.25", "1/1011=1.00"}
            << " 25,75";
        // A warehouse asked for lists its own requests only.
        QTest::newRow("sem baixa, almoxarifado 2") << 0 << 9901 << 1 << 2 << QStringList{"1/1009=1.50"} << " 1,50";
        // With write-offs a material without any stock row lists nothing.
        QTest::newRow("baixa, material sem estoque") << 1 << 9902 << 1 << 1 << QStringList{} << " 0,00";
        QTest::newRow("sem baixa, material sem estoque")
            << 0 << 9902 << 1 << 1 << QStringList{"1/1020=4.00"} << " 4,00";
    }

    void lista()
    {
        QFETCH(int, baixa);
        QFETCH(int, material);
        QFETCH(int, empresa);
        QFETCH(int, almoxarifado);
        QFETCH(QStringList, esperado);
        QFETCH(QString, total);
        f.t->exec(QStringLiteral("UPDATE velta.config_velta SET utiliza_baixa_solicit_compra = %1").arg(baixa));
        data::Sessao::esquece();

        TF_SolicitacoesPendentes dlg;
        dlg.atualiza_Grid(material, empresa, almoxarifado, QDateTime(QDate(2026, 3, 10), QTime(14, 30)), 2026, 1000);

        QCOMPARE(linhas(dlg.Q_SolicitacoesPendentes), esperado);
        QCOMPARE(dlg.cxGrid1->summaryText(0), total);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    }

    // The grid's columns, formats and footer as the user sees them.
    void grade()
    {
        TF_SolicitacoesPendentes dlg;
        dlg.atualiza_Grid(9901, 1, 1, QDateTime(QDate(2026, 3, 10), QTime(14, 30)), 2026, 1000);
        ui::DBGrid *g = dlg.cxGrid1;
        QStringList captions;
        for (int c = 0; c < g->columnCount(); ++c)
            captions << g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(captions, (QStringList{"Empresa", "Data", "Ano", "Número", "Quantidade"}));
        auto celula = [g](int row, int col) { return g->model()->index(row, col).data().toString(); };
        QCOMPARE(celula(0, 1), QStringLiteral("01/03/2026"));
        QCOMPARE(celula(0, 4), QStringLiteral("10,00"));
        QCOMPARE(dlg.Q_SolicitacoesPendentes.fieldByName(QStringLiteral("quantidade")).displayFormat(),
                 QStringLiteral("###,##0.00"));
        QVERIFY(g->isReadOnly());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Solicitações Pendentes"));
    }

    // From the request screen: created with the screen as owner, loaded from
    // the request row (a Null warehouse reads 0: every warehouse), shown
    // modally with only "&Sair", released when it closes.
    void mostra()
    {
        f.t->exec(QStringLiteral("UPDATE velta.config_velta SET utiliza_baixa_solicit_compra = 1;"
                                 "UPDATE velta_mat.solicitacao_compra SET codigo_almoxarifado = NULL"
                                 " WHERE numero_solicitacao = 1000"));
        data::Sessao::esquece();
        SolicitacaoQuery q;
        q.abre(2026, 1000);
        QWidget tela;
        QPointer<TF_SolicitacoesPendentes> aberto;
        QStringList visiveis;
        int linhasVistas = -1;
        pessoa::Janelas janelas;
        janelas.quando(QStringLiteral("F_SolicitacoesPendentes"), [&](QWidget *w) {
            aberto = qobject_cast<TF_SolicitacoesPendentes *>(w);
            QVERIFY(aberto && aberto->parentWidget() == &tela);
            for (auto *b : aberto->findChildren<ui::SpeedButton *>())
                if (b->isVisibleTo(aberto))
                    visiveis << b->objectName();
            linhasVistas = aberto->Q_SolicitacoesPendentes.recordCount();
            QVERIFY(pessoa::clica(aberto->B_Sair));
        });
        TF_SolicitacoesPendentes::mostra(&tela, q);
        QVERIFY(janelas.todos());
        QCOMPARE(visiveis, QStringList{"B_Sair"});
        // The shown request has no warehouse: every warehouse's requests,
        // but none of those without one (1013 and the shown request).
        QCOMPARE(linhasVistas, 8);
        QVERIFY(aberto.isNull());
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join('\n')));
    }
};

QTEST_MAIN(TstPendentes)
#include "tst_pendentes.moc"
