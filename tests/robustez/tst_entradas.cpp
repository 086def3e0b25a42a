// Hostile text typed into the entries that reach the database: the search
// word of the generation-5 and generation-2 lookups, the values of the filter
// dialog and the code entries of the batch detail. For each, a few hundred
// seeded inputs (see Hostil.h). What must hold for every one of them:
// nothing crashes; the only reactions are the system's messages or an error
// the database raised about the value itself (a data exception, SQLSTATE
// class 22), never a syntax or object error; the structure of every
// statement sent is the one a plain word gives (typed text only ever sits
// inside a string constant, or, for code entries, is bound as a value and
// never appears in the statement); the canary table is untouched.
#include "../batches/LoteDetalheFixture.h"
#include "Hostil.h"
#include "TestDb.h"
#include "batches/U_SolicitacaoCompraLote.h"
#include "batches/U_SolicitacaoCompraLoteDetalhe.h"
#include "data/FormatSettings.h"
#include "dialogs/C_FiltroGlobal2.h"
#include "dialogs/C_PesquisaGlobal2.h"
#include "dialogs/C_PesquisaGlobal5.h"
#include "dialogs/FiltroSql.h"
#include "dialogs/PainelPesquisa.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ExceptionHandler.h"
#include "platform/ui/FormSupport.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "tests/framework/QuandoModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QtTest>

namespace {

constexpr int kEntradas = 300;
constexpr quint32 kSemente = 20261215;

const QString kTabela
    = QStringLiteral("SELECT id AS \"Código\", nome AS \"Nome\", data AS \"Data\" FROM public.tst_hostil");

// What reached the error handler.
struct Erros {
    QStringList inesperados; // anything but a data exception from the server
    int dados = 0;           // data exceptions (a value the column cannot take)
    void registra(const std::exception &e)
    {
        const auto *dbe = dynamic_cast<const db::DatabaseError *>(&e);
        const auto *erro = dynamic_cast<const db::Error *>(&e);
        if (dbe && dbe->sqlState().startsWith(QLatin1String("22")))
            ++dados;
        else if (dbe)
            inesperados << dbe->sqlState() + QLatin1Char(' ') + dbe->message();
        else
            inesperados << (erro ? erro->message() : QString::fromUtf8(e.what()));
    }
};

// Statements sent for one input must each have a structure seen with a plain
// word for the same choice (field, operator, case mode).
class Estruturas {
public:
    void referencia(const QString &chave, const QStringList &sql)
    {
        for (const QString &s : sql)
            m_ref[chave].insert(hostil::esqueleto(s));
    }
    bool conhece(const QString &chave) const { return m_ref.contains(chave); }
    // The first statement whose structure is new, or an empty text.
    QString estranha(const QString &chave, const QStringList &sql) const
    {
        for (const QString &s : sql)
            if (!m_ref.value(chave).contains(hostil::esqueleto(s)))
                return s;
        return {};
    }

private:
    QHash<QString, QSet<QString>> m_ref;
};

} // namespace

class TstEntradas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void esqueletoSoIgnoraConstantes();
    void pesquisa5();
    void pesquisa2();
    void valoresDoFiltro();
    void codigosDoLote();
    void periodoDaLista();

private:
    template <class Dialogo>
    void pesquisa(Dialogo &f, const QStringList &operadores, const std::function<void()> &busca);

    LoteDetalheFixture fx;
    std::unique_ptr<hostil::Canario> canario;
    Erros erros;
};

void TstEntradas::initTestCase()
{
    fmt::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    fx.setUp();
    fx.t->exec(QStringLiteral(
        "CREATE TABLE public.tst_hostil (id numeric(6) PRIMARY KEY, nome varchar(200), data date);"
        "INSERT INTO public.tst_hostil VALUES (1, 'Parafuso', '2024-01-15'), (2, 'D''Ávila', '2024-02-01'),"
        " (3, '50% off', NULL), (4, 'x; drop table public.canario; --', '2024-03-01'),"
        " (5, '/* */ :param $1', '2024-03-02'), (6, NULL, '2024-03-03'), (7, 'Ação', '2024-03-04');"
        "GRANT SELECT ON public.tst_hostil TO PUBLIC"));
    canario = std::make_unique<hostil::Canario>(*fx.t);
    ui::setExceptionHandler([this](const std::exception &e) { erros.registra(e); });
}

void TstEntradas::cleanupTestCase()
{
    canario.reset();
    fx.tearDown();
}

// The structure check itself: constants and the program's ways of writing
// awkward characters inside them fold away; anything outside a constant
// stays.
void TstEntradas::esqueletoSoIgnoraConstantes()
{
    using hostil::esqueleto;
    QCOMPARE(esqueleto("WHERE a LIKE 'x''; drop' ESCAPE '!'"), esqueleto("WHERE a LIKE 'abc' ESCAPE '!'"));
    QCOMPARE(esqueleto("WHERE a = 'c:' || CHR(92) || 'x'"), esqueleto("WHERE a = 'abc'"));
    QCOMPARE(esqueleto("WHERE a = ('a/' || '*b')"), esqueleto("WHERE a = 'abc'"));
    QCOMPARE(esqueleto("WHERE a = E'x\\\\''; drop'"), esqueleto("WHERE a = 'abc'"));
    QVERIFY(esqueleto("WHERE a = 'x'; drop table t; --'") != esqueleto("WHERE a = 'abc'"));
    QVERIFY(esqueleto("WHERE a = 'x' OR '1'='1'") != esqueleto("WHERE a = 'abc'"));
    QVERIFY(esqueleto("WHERE a = $1") != esqueleto("WHERE a = 'abc'"));
}

template <class Dialogo>
void TstEntradas::pesquisa(Dialogo &f, const QStringList &operadores, const std::function<void()> &busca)
{
    const QStringList palavras = hostil::entradas(kSemente, kEntradas);
    const QStringList campos{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Data")};
    const QList<QRadioButton *> modos{f.Panel1->RadioMaiuscula, f.Panel1->RadioMinuscula, f.Panel1->RadioIdentico};
    QRandomGenerator rng(kSemente);
    Estruturas estruturas;
    hostil::Registro registro;
    erros = Erros{};
    int tentadas = 0;
    QStringList falhas;

    // One search as the user makes it; returns the statements it sent.
    const auto procura
        = [&](const QString &campo, const QString &operador, QRadioButton *modo, const QString &palavra) {
              f.Panel1->ComboBox1->setCurrentText(campo);
              f.Panel1->ComboBox2->setCurrentText(operador);
              modo->setChecked(true);
              f.Word_Search->setText(palavra);
              registro.limpa();
              busca();
              return registro.sql();
          };

    while (tentadas < palavras.size()) {
        QuandoModal passo([&](QWidget *) {
            while (tentadas < palavras.size() && f.isVisible()) {
                const QString campo = campos[rng.bounded(campos.size())];
                const QString operador = operadores[rng.bounded(operadores.size())];
                QRadioButton *modo = modos[rng.bounded(modos.size())];
                const QString chave = campo + QLatin1Char('|') + operador + QLatin1Char('|') + modo->objectName();
                if (!estruturas.conhece(chave)) {
                    // A plain word (a date column may refuse it: a data
                    // exception, with the same statement).
                    estruturas.referencia(chave, procura(campo, operador, modo, QStringLiteral("Zq")));
                    if (!f.isVisible())
                        break;
                }
                const QString &palavra = palavras[tentadas++];
                const QStringList sql = procura(campo, operador, modo, palavra);
                const QString estranha = estruturas.estranha(chave, sql);
                if (!estranha.isEmpty())
                    falhas << hostil::mostra(palavra) + QStringLiteral(" -> ") + estranha.left(300);
            }
            if (f.isVisible())
                f.B_Cancela->click();
        });
        f.Open(kTabela, 1, 2, 1, pgWordSearch);
        QVERIFY(passo.ran() && !passo.timedOut());
    }
    qInfo("%d hostile words searched; %d data exceptions from the server", tentadas, erros.dados);
    QCOMPARE(tentadas, kEntradas);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    QVERIFY2(erros.inesperados.isEmpty(), qPrintable(erros.inesperados.join(QLatin1Char('\n'))));
    QVERIFY(canario->intacto());
    QCOMPARE(fx.t->scalar(QStringLiteral("SELECT count(*) FROM public.tst_hostil")).toInt(), 7);
}

void TstEntradas::pesquisa5()
{
    TF_PesquisaGlobal5 f;
    pesquisa(f, pesquisa::operadoresGeracao5(), [&f] { ui::guarded([&f] { f.B_LocalizaClick(); }); });
}

void TstEntradas::pesquisa2()
{
    TF_PesquisaGlobal2 f;
    pesquisa(f, pesquisa::operadoresGeracao2(), [&f] { ui::guarded([&f] { f.B_PesquisaClick(); }); });
}

// One criterion per filter, its value (and the second value of ENTRE)
// hostile, cut to what the value edit takes.
void TstEntradas::valoresDoFiltro()
{
    const QStringList valores = hostil::entradas(kSemente + 1, kEntradas);
    const QStringList campos{QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("data")};
    const QStringList operadores = filtro::nomesOperadores();
    const QHash<QString, QStringList> simples{
        {QStringLiteral("id"), {QStringLiteral("5"), QStringLiteral("6")}},
        {QStringLiteral("nome"), {QStringLiteral("Zq"), QStringLiteral("Zr")}},
        {QStringLiteral("data"), {QStringLiteral("15/01/2024"), QStringLiteral("16/01/2024")}}};
    const QStringList mensagens{QStringLiteral("Erro no Critério de Seleção!"),
                                QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA")};
    QRandomGenerator rng(kSemente + 1);
    Estruturas estruturas;
    hostil::Registro registro;
    erros = Erros{};
    QStringList falhas;
    int aplicados = 0;

    db::Query lista;
    lista.setDatabaseName(QStringLiteral("Data_Base"));
    lista.setSql({QStringLiteral("select id, nome, data from public.tst_hostil"), filtro::kMarcadorWhere,
                  filtro::kMarcadorOrderBy, QStringLiteral("order by id")});
    lista.open();
    const QStringList original = lista.sql();

    // Runs the filter with one criterion; returns the statements it sent and
    // the messages it showed.
    const auto filtra = [&](const QString &campo, const QString &operador, const QString &v1, const QString &v2,
                            QStringList &mostradas) {
        lista.setSql(original);
        lista.open();
        TF_FiltroGlobal2 f;
        f.Q_Criterio.close();
        f.Q_Criterio.open();
        f.Q_Criterio.append();
        const auto corta = [&f](const char *nome, const QString &v) {
            return v.left(f.Q_Criterio.fieldByName(QString::fromLatin1(nome)).size());
        };
        f.Q_Criterio.fieldByName(QStringLiteral("campo")).setAsString(campo);
        f.Q_Criterio.fieldByName(QStringLiteral("operador")).setAsString(operador);
        f.Q_Criterio.fieldByName(QStringLiteral("valor1")).setAsString(corta("valor1", v1));
        f.Q_Criterio.fieldByName(QStringLiteral("valor2")).setAsString(corta("valor2", v2));
        f.Q_Criterio.post();
        ui::MessageBoxScript script;
        QuandoModal ok([&f](QWidget *) { f.B_OK->click(); });
        registro.limpa();
        ui::guarded([&] { f.Filtro(lista); });
        for (const auto &m : script.shown())
            mostradas << m.text;
        if (f.OK)
            ++aplicados;
        return registro.sql();
    };

    for (const QString &valor : valores) {
        const QString campo = campos[rng.bounded(campos.size())];
        const QString operador = operadores[rng.bounded(operadores.size())];
        const QString segundo = rng.bounded(2) ? valores[rng.bounded(valores.size())] : simples[campo][1];
        const QString chave = campo + QLatin1Char('|') + operador;
        QStringList mostradas;
        if (!estruturas.conhece(chave)) {
            estruturas.referencia(chave, filtra(campo, operador, simples[campo][0], simples[campo][1], mostradas));
            // A list of DENTRO is either numbers or quoted strings.
            if (operador == QLatin1String("DENTRO")) {
                estruturas.referencia(chave, filtra(campo, operador, QStringLiteral("5, 6"), {}, mostradas));
                estruturas.referencia(chave, filtra(campo, operador, QStringLiteral("'Zq', 'Zr'"), {}, mostradas));
            }
            mostradas.clear();
        }
        const QStringList sql = filtra(campo, operador, valor, segundo, mostradas);
        const QString estranha = estruturas.estranha(chave, sql);
        if (!estranha.isEmpty())
            falhas << hostil::mostra(valor) + QStringLiteral(" -> ") + estranha.left(300);
        for (const QString &m : mostradas)
            if (!mensagens.contains(m))
                falhas << hostil::mostra(valor) + QStringLiteral(" shows ") + m;
    }
    qInfo("%lld hostile filter values tried; %d filters applied", qlonglong(valores.size()), aplicados);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    QVERIFY2(erros.inesperados.isEmpty(), qPrintable(erros.inesperados.join(QLatin1Char('\n'))));
    QVERIFY(canario->intacto());
}

// The warehouse, requester and service-order codes of a batch, pasted into
// their edits and left: the code is bound as a value, so the statement text
// never holds what was typed.
void TstEntradas::codigosDoLote()
{
    const QStringList codigos = hostil::entradas(kSemente + 2, kEntradas);
    ChamadasDetalhe chamadas;
    batches::registraDetalheSolicitacaoLote(
        [&chamadas](QWidget *) { return std::make_unique<DetalheGravador>(chamadas); });
    LoteQuery lote;
    TF_SolicitacaoCompraLoteDetalhe form;
    lote.abre(fx.loteVazio());
    lote.edit();
    form.MainTable = &lote;
    form.show();
    form.activateWindow();
    QApplication::processEvents();

    const QList<ui::DBEdit *> edits{form.dbedtAlmoxarifado, form.dbedtSolicitante, form.dbedtOrdemSErvico};
    QRandomGenerator rng(kSemente + 2);
    hostil::Registro registro;
    erros = Erros{};
    QStringList falhas;
    int avisos = 0, erroDeValor = 0;
    for (const QString &codigo : codigos) {
        ui::DBEdit *edit = edits[rng.bounded(edits.size())];
        if (lote.state() == db::State::Browse)
            lote.edit();
        ui::MessageBoxScript script;
        registro.limpa();
        const int antes = erros.inesperados.size();
        edit->setFocus();
        edit->selectAll();
        edit->insert(codigo); // as a paste: the edit counts it as typed
        form.edtDescricao->setFocus();
        QApplication::processEvents();
        avisos += int(script.shown().size());
        // A text that is no number is refused before any statement.
        erroDeValor += int(erros.inesperados.size() - antes);
        for (int i = antes; i < erros.inesperados.size(); ++i)
            if (!erros.inesperados[i].contains(QStringLiteral("não é um valor válido")))
                falhas << hostil::mostra(codigo) + QStringLiteral(" -> error ") + erros.inesperados[i].left(200);
        erros.inesperados = erros.inesperados.mid(0, antes);
        const QString distintivo = codigo.trimmed();
        if (distintivo.size() >= 4)
            for (const QString &s : registro.sql())
                if (s.contains(distintivo))
                    falhas << hostil::mostra(codigo) + QStringLiteral(" reached the statement ") + s.left(200);
    }
    form.hide();
    batches::registraDetalheSolicitacaoLote({});
    qInfo("%lld hostile codes left; %d warnings, %d values refused", qlonglong(codigos.size()), avisos, erroDeValor);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    QCOMPARE(erros.dados, 0);
    QVERIFY(canario->intacto());
    QCOMPARE(
        fx.t->scalar(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_lote WHERE id_solicitacao_lote = 8001"))
            .toInt(),
        1);
}

// The period of the batch list, pasted and left, then searched: a text that
// is no date is replaced by the server's date, and the dates reach the
// statement only as bound values.
void TstEntradas::periodoDaLista()
{
    const QStringList textos = hostil::entradas(kSemente + 3, kEntradas);
    TF_SolicitacaoCompraLote form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QRandomGenerator rng(kSemente + 3);
    hostil::Registro registro;
    erros = Erros{};
    QStringList falhas;
    for (const QString &texto : textos) {
        QLineEdit *edit = rng.bounded(2) ? form.edtDataInicial : form.edtDataFinal;
        ui::MessageBoxScript script;
        registro.limpa();
        edit->setFocus();
        edit->selectAll();
        edit->insert(texto);
        form.chkAprovadas->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(form.B_Localiza, Qt::LeftButton);
        if (!QDate::fromString(edit->text(), QStringLiteral("dd/MM/yyyy")).isValid())
            falhas << hostil::mostra(texto) + QStringLiteral(" left the period as ") + hostil::mostra(edit->text());
        const QString distintivo = texto.trimmed();
        if (distintivo.size() >= 4)
            for (const QString &sql : registro.sql())
                if (sql.contains(distintivo))
                    falhas << hostil::mostra(texto) + QStringLiteral(" reached the statement ") + sql.left(200);
        for (const auto &m : script.shown())
            falhas << hostil::mostra(texto) + QStringLiteral(" shows ") + m.text;
    }
    form.hide();
    qInfo("%lld hostile period texts left and searched", qlonglong(textos.size()));
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    QVERIFY2(erros.inesperados.isEmpty(), qPrintable(erros.inesperados.join(QLatin1Char('\n'))));
    QCOMPARE(erros.dados, 0);
    QVERIFY(canario->intacto());
}

QTEST_MAIN(TstEntradas)
#include "tst_entradas.moc"
