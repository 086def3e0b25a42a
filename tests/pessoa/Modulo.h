#pragma once
// The module as the host runs it, for a person at its screens: a fresh demo
// database, the host's session (its connection, the chosen company, the
// session rows), the real library loaded and synchronised, and the batch
// list open non-modally. The screens are reached by their object names, as
// a person reaches them by sight, and the database is read through a
// connection of the test's own.

#include "Pessoa.h"
#include "TestDb.h"
#include "host/HostSession.h"
#include "host/ModuleLibrary.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <memory>

class Modulo {
public:
    // idioma: the session's language (1 Portuguese, 2 Spanish, 3 English).
    explicit Modulo(const QString &usuario = QStringLiteral("ANA"), int empresa = 1, int idioma = 1)
        : m_banco(std::make_unique<TestDb>(usuario))
    {
        HostOptions o;
        o.host = TestDb::socketDir();
        o.port = TestDb::port();
        o.dbname = m_banco->name();
        o.user = usuario;
        o.company = empresa;
        o.language = idioma;
        m_sessao = std::make_unique<HostSession>(o);
        m_sessao->open();
        m_sessao->setCurrentCompany();
        m_sessao->writeSessionSettings();
        m_biblioteca = std::make_unique<ModuleLibrary>(QStringLiteral(SOLICITACAOCOMPRA_LIBRARY));
        m_biblioteca->dbSync(&m_sessao->database());
    }

    ~Modulo()
    {
        pessoa::fechaJanelasModais();
        if (QWidget *l = pessoa::janela(QStringLiteral("F_SolicitacaoCompraLote")))
            l->close();
        m_biblioteca.reset(); // LibExit and the unload
        m_sessao.reset();
        m_banco.reset();
    }

    // Opens the batch list as the host does (not modally).
    QWidget *abreLista()
    {
        m_biblioteca->openScreen(false);
        return pessoa::janela(QStringLiteral("F_SolicitacaoCompraLote"));
    }

    // The test's own view of the database (a superuser connection).
    TestDb &banco() { return *m_banco; }
    QVariant valor(const QString &sql) { return m_banco->scalar(sql); }
    // The host's connection, which the module shares.
    QSqlDatabase &conexaoDoModulo() { return m_sessao->database(); }

private:
    std::unique_ptr<TestDb> m_banco;
    std::unique_ptr<HostSession> m_sessao;
    std::unique_ptr<ModuleLibrary> m_biblioteca;
};

// The table view inside a grid of the window.
inline QTableView *gradeDe(QWidget *janela, const QString &nome)
{
    QWidget *grade = pessoa::controle(janela, nome);
    return grade ? grade->findChild<QTableView *>() : nullptr;
}

// The first row of the view with `texto` in the column whose title is
// `titulo` (-1 when none).
inline int linhaCom(QTableView *view, const QString &titulo, const QString &texto)
{
    if (!view)
        return -1;
    QAbstractItemModel *m = view->model();
    int coluna = -1;
    for (int c = 0; c < m->columnCount() && coluna < 0; ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titulo)
            coluna = c;
    for (int r = 0; coluna >= 0 && r < m->rowCount(); ++r)
        if (m->index(r, coluna).data().toString() == texto)
            return r;
    return -1;
}

// The column of the view whose title is `titulo` (-1 when none).
inline int colunaDe(QTableView *view, const QString &titulo)
{
    for (int c = 0; view && c < view->model()->columnCount(); ++c)
        if (view->model()->headerData(c, Qt::Horizontal).toString() == titulo)
            return c;
    return -1;
}

// The row of the list that shows the batch (or, loose, the request) with
// that key.
inline int linhaDaLista(QTableView *grade, int chave, bool lote)
{
    const int cChave = colunaDe(grade, QStringLiteral("Chave"));
    const int cNumero = colunaDe(grade, QString::fromUtf8("Nº Solicitação"));
    const int cOrigem = colunaDe(grade, QStringLiteral("Origem"));
    for (int r = 0; grade && r < grade->model()->rowCount(); ++r) {
        const bool ehLote = grade->model()->index(r, cOrigem).data().toString() == QLatin1String("Lote");
        const int coluna = lote ? cChave : cNumero;
        if (ehLote == lote && grade->model()->index(r, coluna).data().toInt() == chave)
            return r;
    }
    return -1;
}

// Selects the row with the mouse and clicks "Altera".
inline bool alteraNaLista(QWidget *lista, int chave, bool lote)
{
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    const int linha = grade ? linhaDaLista(grade, chave, lote) : -1;
    if (linha < 0) {
        QTest::qFail("a linha não está na lista", __FILE__, __LINE__);
        return false;
    }
    return pessoa::clicaCelula(grade, linha, colunaDe(grade, QString::fromUtf8("Descrição")))
        && pessoa::clica(pessoa::controle(lista, QStringLiteral("B_Altera")));
}

// Double-clicks the request of the batch whose material is `material`.
inline bool abreSolicitacaoDoLote(QWidget *lote, const QString &material)
{
    QTableView *grade = gradeDe(lote, QStringLiteral("cxGridSolicitacaoDBTableView1"));
    const int linha = linhaCom(grade, QStringLiteral("Material"), material);
    if (linha < 0) {
        QTest::qFail("a solicitação não está no lote", __FILE__, __LINE__);
        return false;
    }
    return pessoa::clicaCelula(grade, linha, colunaDe(grade, QStringLiteral("Material")), true);
}
