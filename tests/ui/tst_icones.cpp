// The toolbar pictures come from the SVG files in the resources, drawn by
// the icon engine at every size a toolbar asks at any scale, and a button
// without a picture gets none.

#include "platform/ui/ToolbarIcons.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtTest>

class TstIcones : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void vemDosRecursos_data();
    void vemDosRecursos();
    void semFiguraNenhuma();
};

void TstIcones::vemDosRecursos_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("arquivo");
    const QList<std::pair<const char *, const char *>> tabela{{"B_Novo", "novo"},
                                                              {"B_Altera", "altera"},
                                                              {"B_Exclui", "exclui"},
                                                              {"B_Grava", "grava"},
                                                              {"B_Localiza", "localiza"},
                                                              {"b_pesquisa_principal", "localiza"},
                                                              {"B_Filtro", "filtro"},
                                                              {"B_Print", "imprime"},
                                                              {"b_imprime", "imprime"},
                                                              {"B_Sair", "sair"},
                                                              {"B_Detalhe", "detalhe"},
                                                              {"B_Grafico", "grafico"},
                                                              {"btnFecharReabrir", "cadeado"}};
    for (const auto &[botao, arquivo] : tabela)
        QTest::newRow(botao) << QString::fromLatin1(botao) << QString::fromLatin1(arquivo);
}

void TstIcones::vemDosRecursos()
{
    QFETCH(QString, botao);
    QFETCH(QString, arquivo);
    const QIcon icone = ui::toolbarIcon(botao);
    QVERIFY(!icone.isNull());
    const QString caminho = QStringLiteral(":/icones/%1.svg").arg(arquivo);
    QVERIFY2(QFile::exists(caminho), qPrintable(caminho));
    for (const int lado : {16, 20, 24, 32, 48}) {
        const QImage figura = icone.pixmap(lado).toImage();
        QCOMPARE(figura.size(), QSize(lado, lado));
        QCOMPARE(figura, QIcon(caminho).pixmap(lado).toImage());
        // Drawn, not blank: some pixels are opaque, some are not.
        int opacos = 0;
        for (int y = 0; y < lado; ++y)
            for (int x = 0; x < lado; ++x)
                opacos += qAlpha(figura.pixel(x, y)) > 128;
        QVERIFY2(opacos > lado && opacos < lado * lado, qPrintable(QString::number(opacos)));
    }
    // At twice the scale the engine draws twice the pixels.
    QCOMPARE(icone.pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32));
}

void TstIcones::semFiguraNenhuma() { QVERIFY(ui::toolbarIcon(QStringLiteral("B_Desconhecido")).isNull()); }

QTEST_MAIN(TstIcones)
#include "tst_icones.moc"
