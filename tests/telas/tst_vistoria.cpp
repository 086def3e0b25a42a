// The inspection the screen test makes, on windows built to be cut or
// whole: each kind of text is found cut when its widget is too small for it
// and whole when it is not; an entry that takes no typing is found when it
// is painted white, and the data-aware entries show the window's
// background whenever a form makes them read-only or disables them (or a
// colour the form gives them for that).

#include "Vistoria.h"
#include "platform/ui/DataControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using Montagem = std::function<QWidget *(QWidget *janela, bool cabe)>;

QWidget *comTamanho(QWidget *w, int largura, int altura)
{
    w->setObjectName(QStringLiteral("alvo"));
    w->setGeometry(4, 4, largura, altura);
    return w;
}

const QString kLongo = QStringLiteral("Solicitações e Compras Pendentes");

} // namespace

Q_DECLARE_METATYPE(Montagem)

class TstVistoria : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textoCortado_data();
    void textoCortado();
    void janelaGrandeDemais();
    void entradaSomenteLeitura();
};

void TstVistoria::textoCortado_data()
{
    QTest::addColumn<Montagem>("montagem");
    QTest::newRow("rótulo") << Montagem(
        [](QWidget *j, bool cabe) { return comTamanho(new QLabel(kLongo, j), cabe ? 400 : 120, 20); });
    QTest::newRow("rótulo de duas linhas") << Montagem([](QWidget *j, bool cabe) {
        return comTamanho(new QLabel(kLongo + QLatin1Char('\n') + kLongo, j), 400, cabe ? 60 : 20);
    });
    QTest::newRow("rótulo que quebra linhas") << Montagem([](QWidget *j, bool cabe) {
        auto *l = new QLabel(kLongo + QLatin1Char(' ') + kLongo + QLatin1Char(' ') + kLongo, j);
        l->setWordWrap(true);
        return comTamanho(l, 150, cabe ? 200 : 30);
    });
    QTest::newRow("palavra que não quebra") << Montagem([](QWidget *j, bool cabe) {
        auto *l = new QLabel(QStringLiteral("Almoxarifado"), j);
        l->setWordWrap(true);
        return comTamanho(l, cabe ? 200 : 30, 100);
    });
    QTest::newRow("rótulo rico") << Montagem([](QWidget *j, bool cabe) {
        auto *l = new QLabel(QStringLiteral("<b>") + kLongo + QStringLiteral("</b>"), j);
        return comTamanho(l, cabe ? 400 : 120, 20);
    });
    QTest::newRow("botão") << Montagem(
        [](QWidget *j, bool cabe) { return comTamanho(new QPushButton(kLongo, j), cabe ? 400 : 150, 30); });
    QTest::newRow("botão de ferramenta") << Montagem([](QWidget *j, bool cabe) {
        auto *t = new QToolButton(j);
        t->setText(kLongo);
        return comTamanho(t, cabe ? 400 : 150, 30);
    });
    QTest::newRow("caixa de marcar") << Montagem(
        [](QWidget *j, bool cabe) { return comTamanho(new QCheckBox(kLongo, j), cabe ? 400 : 180, 24); });
    QTest::newRow("botão de opção") << Montagem(
        [](QWidget *j, bool cabe) { return comTamanho(new QRadioButton(kLongo, j), cabe ? 400 : 180, 24); });
    QTest::newRow("título de grupo") << Montagem(
        [](QWidget *j, bool cabe) { return comTamanho(new QGroupBox(kLongo, j), cabe ? 400 : 150, 60); });
    QTest::newRow("aba") << Montagem([](QWidget *j, bool cabe) {
        auto *t = new QTabWidget(j);
        t->tabBar()->setElideMode(Qt::ElideRight);
        t->tabBar()->setUsesScrollButtons(false);
        t->addTab(new QWidget, kLongo);
        t->addTab(new QWidget, QStringLiteral("Anexos da solicitação"));
        comTamanho(t, cabe ? 700 : 200, 100);
        return t->tabBar();
    });
}

// The same widget, large enough and too small: found only when too small,
// with its name and both sizes.
void TstVistoria::textoCortado()
{
    QFETCH(Montagem, montagem);
    for (const bool cabe : {true, false}) {
        QWidget janela;
        janela.resize(800, 300);
        QWidget *alvo = montagem(&janela, cabe);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const QStringList achados = vistoria::textosCortados(&janela);
        if (cabe) {
            QVERIFY2(achados.isEmpty(), qPrintable(achados.join(QLatin1Char('\n'))));
        } else {
            QVERIFY(!achados.isEmpty());
            for (const QString &a : achados)
                QVERIFY2(a.startsWith(alvo->objectName() + QStringLiteral(": \""))
                             && a.contains(QStringLiteral(" px, tem ")),
                         qPrintable(a));
        }
    }
}

void TstVistoria::janelaGrandeDemais()
{
    QWidget janela;
    janela.resize(1300, 700);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QVERIFY2(vistoria::tamanhoDemais(&janela).isEmpty(), qPrintable(vistoria::tamanhoDemais(&janela)));
    janela.resize(1300, 800);
    QVERIFY(vistoria::tamanhoDemais(&janela).contains(QStringLiteral("1366 x 768")));
}

// A plain entry made read-only stays white and is found; the data-aware
// entries show the window's background while they take no typing, however
// the form gets there (read-only, disabled, a palette of its own given
// while read-only), and come back white when they take typing again.
void TstVistoria::entradaSomenteLeitura()
{
    QWidget janela;
    janela.resize(600, 300);
    auto *simples = new QLineEdit(QStringLiteral("Velta"), &janela);
    simples->setObjectName(QStringLiteral("simples"));
    simples->setGeometry(10, 10, 200, 24);
    auto *edit = new ui::DBEdit(&janela);
    edit->setObjectName(QStringLiteral("edit"));
    edit->setText(QStringLiteral("1"));
    edit->setGeometry(10, 50, 200, 24);
    auto *memo = new ui::DBMemo(&janela);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setPlainText(QStringLiteral("Aguardando aprovação"));
    memo->setGeometry(10, 90, 300, 60);
    auto *data = new ui::DBDateEdit(&janela);
    data->setObjectName(QStringLiteral("data"));
    data->setGeometry(10, 170, 120, 24);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QVERIFY(vistoria::parecemEditaveis(&janela).isEmpty());

    simples->setReadOnly(true);
    edit->setReadOnly(true);
    memo->setReadOnly(true);
    data->setEnabled(false);
    QStringList achados = vistoria::parecemEditaveis(&janela);
    QVERIFY2(achados.size() == 1 && achados.first().startsWith(QStringLiteral("simples: somente leitura")),
             qPrintable(achados.join(QLatin1Char('\n'))));
    const QColor fundo = janela.palette().color(QPalette::Window);
    QCOMPARE(edit->palette().color(QPalette::Base), fundo);
    QCOMPARE(edit->palette().color(QPalette::Text), janela.palette().color(QPalette::Text));

    // A form paints the read-only entry white, as it paints editable ones.
    QPalette branca = edit->palette();
    branca.setColor(QPalette::Base, Qt::white);
    edit->setPalette(branca);
    QCOMPARE(edit->palette().color(QPalette::Base), fundo);
    // A colour of its own for a locked entry stays.
    QPalette prata = data->palette();
    prata.setColor(QPalette::Base, QColor(192, 192, 192));
    data->setPalette(prata);
    QCOMPARE(data->palette().color(QPalette::Disabled, QPalette::Base), QColor(192, 192, 192));
    QVERIFY(vistoria::parecemEditaveis(&janela).size() == 1);

    simples->setReadOnly(false);
    edit->setReadOnly(false);
    memo->setReadOnly(false);
    data->setEnabled(true);
    QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(memo->palette().color(QPalette::Base), janela.palette().color(QPalette::Base));
    QVERIFY(vistoria::parecemEditaveis(&janela).isEmpty());
}

QTEST_MAIN(TstVistoria)
#include "tst_vistoria.moc"
