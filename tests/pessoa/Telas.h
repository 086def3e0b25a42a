#pragma once
// The module's screens as a person reaches them from the batch list, and
// the rows a state locks, read from the test's own connection.

#include "Acoes.h"
#include "Modulo.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>

namespace telas {

// What the screens reach outside their windows while a test runs: a file
// the module hands to the system to open is noted here (no program of the
// system starts), and a file is at hand for the person to attach.
class Arredores : public QObject {
    Q_OBJECT
public:
    Arredores()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre");
        m_arquivo = m_pasta.filePath(QStringLiteral("cotacao.txt"));
        QFile f(m_arquivo);
        m_pronto = m_pasta.isValid() && f.open(QIODevice::WriteOnly) && f.write("Cotação de três fornecedores.\n") > 0;
    }
    ~Arredores() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    bool pronto() const { return m_pronto; }
    const QString &arquivo() const { return m_arquivo; }
    const QStringList &abertos() const { return m_abertos; }

public Q_SLOTS:
    void abre(const QUrl &url) { m_abertos << url.toString(); }

private:
    QTemporaryDir m_pasta;
    QString m_arquivo;
    QStringList m_abertos;
    bool m_pronto = false;
};

inline const QString kLista = QStringLiteral("F_SolicitacaoCompraLote");
inline const QString kLote = QStringLiteral("F_SolicitacaoCompraLoteDetalhe");
inline const QString kSolicitacao = QStringLiteral("F_Detalhe_Solicitacao_Compra_Usuario");
inline const QString kPesquisa = QStringLiteral("F_PesquisaGlobal5");
inline const QString kErro = QStringLiteral("F_Erro");

inline QString u(const char *s) { return QString::fromUtf8(s); }

// A click on the tab of the page control with that caption.
inline bool clicaAba(QWidget *janela, const QString &aba)
{
    auto *paginas = qobject_cast<QTabWidget *>(pessoa::controle(janela, QStringLiteral("PageControl1")));
    QTabBar *barra = paginas ? paginas->tabBar() : nullptr;
    for (int i = 0; barra && i < barra->count(); ++i)
        if (barra->tabText(i) == aba) {
            QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
            return true;
        }
    QTest::qFail(qPrintable(QStringLiteral("não há a aba ") + aba), __FILE__, __LINE__);
    return false;
}

// Every message box and error dialog the screens show: a message box's text
// kept in `textos` and its question answered with `resposta` when it has
// that button (else OK); the error dialog's message kept in `erros` and the
// dialog closed with Enter.
class Recados {
public:
    Recados(pessoa::Janelas &j, const QString &resposta)
    {
        j.sempreQue([](QWidget *w) { return qobject_cast<QMessageBox *>(w) || w->objectName() == u("F_Erro"); },
                    [this, resposta](QWidget *w) {
                        if (auto *caixa = qobject_cast<QMessageBox *>(w)) {
                            textos << caixa->text();
                            const QList<QAbstractButton *> botoes = caixa->buttons();
                            const bool temResposta
                                = std::any_of(botoes.cbegin(), botoes.cend(), [&](QAbstractButton *b) {
                                      return b->text().remove(QLatin1Char('&')) == resposta;
                                  });
                            QVERIFY(pessoa::responde(caixa, temResposta ? resposta : QStringLiteral("OK")));
                            return;
                        }
                        auto *memo = w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
                        erros << (memo ? memo->toPlainText() : QString());
                        pessoa::pressiona(w, Qt::Key_Return);
                    });
    }
    // Both, in one list: the error dialog's as "F_Erro: " and its message.
    QStringList todos() const
    {
        QStringList tudo = textos;
        for (const QString &e : erros)
            tudo << QStringLiteral("F_Erro: ") + e;
        return tudo;
    }
    QStringList textos; // message boxes
    QStringList erros;  // the error dialog
};

// The column whose title starts with `inicio` (the list writes "Nº", the
// batch "N°").
inline int colunaQueComeca(QTableView *v, const QString &inicio)
{
    for (int c = 0; v && c < v->model()->columnCount(); ++c)
        if (v->model()->headerData(c, Qt::Horizontal).toString().startsWith(inicio))
            return c;
    return -1;
}

// The row of the batch's grid with the request of that number.
inline int linhaDoLote(QTableView *grade, int numero)
{
    const int c = colunaQueComeca(grade, QStringLiteral("N"));
    for (int r = 0; grade && c >= 0 && r < grade->model()->rowCount(); ++r)
        if (grade->model()->index(r, c).data().toInt() == numero)
            return r;
    return -1;
}

// Where a screen is: the batch (0: a loose request) and the request (0:
// none) it shows, and what the actions of its grids work on.
struct Caminho {
    int lote = 0;
    int solicitacao = 0;
};

// The grid row an action works on: in the list the batch or request of the
// state, in the batch its request, elsewhere the first row.
inline pessoa::LinhaDaGrade linhaDo(const Caminho &c)
{
    return [c](QTableView *v) {
        const QString grade = v->parentWidget() ? v->parentWidget()->objectName() : QString();
        if (grade == QLatin1String("cxGridPrincipal"))
            return c.lote ? ::linhaDaLista(v, c.lote, true) : ::linhaDaLista(v, c.solicitacao, false);
        if (grade == QLatin1String("cxGridSolicitacaoDBTableView1"))
            return c.solicitacao ? linhaDoLote(v, c.solicitacao) : 0;
        return v->model()->rowCount() > 0 ? 0 : -1;
    };
}

// Selects the row of the list with the mouse.
inline bool selecionaNaLista(QWidget *lista, const Caminho &c)
{
    QTableView *grade = gradeDe(lista, QStringLiteral("cxGridPrincipal"));
    const int linha = linhaDo(c)(grade);
    return linha >= 0 && pessoa::clicaCelula(grade, linha, colunaDe(grade, u("Descrição")));
}

// The rows of the module's tables, one text each ("table: row"), that the
// query `onde` picks: `lotes` and `solicitacoes` are lists of keys, or
// empty for none, "*" for all.
inline QStringList linhas(TestDb &banco, const QString &sql)
{
    QStringList r;
    QSqlQuery q(banco.db());
    if (!q.exec(sql))
        return {QStringLiteral("erro na leitura: ") + sql};
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The rows a locked batch holds: its header, its requests, their
// attachments and write-offs.
inline QString retratoDoLote(int lote)
{
    return QStringLiteral(
               "SELECT 'solicitacao_lote ' || l::text FROM velta_mat.solicitacao_lote l WHERE id_solicitacao_lote = %1"
               " UNION ALL SELECT 'solicitacao_compra ' || s::text FROM velta_mat.solicitacao_compra s"
               " WHERE id_solicitacao_lote = %1"
               " UNION ALL SELECT 'solicitacao_compra_anexos ' || a::text FROM velta_mat.solicitacao_compra_anexos a"
               " JOIN velta_mat.solicitacao_compra s USING (ano_solicitacao, numero_solicitacao)"
               " WHERE s.id_solicitacao_lote = %1 ORDER BY 1")
        .arg(lote);
}

// A locked request: its row, its attachments, its write-off.
inline QString retratoDaSolicitacao(int numero)
{
    return QStringLiteral("SELECT 'solicitacao_compra ' || s::text FROM velta_mat.solicitacao_compra s"
                          " WHERE numero_solicitacao = %1"
                          " UNION ALL SELECT 'solicitacao_compra_anexos ' || a::text"
                          " FROM velta_mat.solicitacao_compra_anexos a WHERE numero_solicitacao = %1"
                          " UNION ALL SELECT 'baixa_solicitacao_compra ' || b::text"
                          " FROM velta_mat.baixa_solicitacao_compra b WHERE numero_solicitacao = %1 ORDER BY 1")
        .arg(numero);
}

// Everything of the module (a user who may change nothing).
inline QString retratoDeTudo()
{
    return QStringLiteral("SELECT 'solicitacao_lote ' || l::text FROM velta_mat.solicitacao_lote l"
                          " UNION ALL SELECT 'solicitacao_compra ' || s::text FROM velta_mat.solicitacao_compra s"
                          " UNION ALL SELECT 'solicitacao_compra_anexos ' || a::text"
                          " FROM velta_mat.solicitacao_compra_anexos a ORDER BY 1");
}

// The type of a batch that has requests, and of its requests: a row for
// each that is not the type the batch has in the demo data (the batch may
// be deleted, its type may not change).
inline QString retratoDoTipo(int lote, int tipo)
{
    return QStringLiteral("SELECT 'o lote %1 e suas solicitações são do tipo %2'"
                          " UNION ALL SELECT 'solicitacao_lote.tipo ' || tipo FROM velta_mat.solicitacao_lote"
                          " WHERE id_solicitacao_lote = %1 AND tipo <> %2"
                          " UNION ALL SELECT 'solicitacao_compra ' || numero_solicitacao || ' tipo ' || tipo"
                          " FROM velta_mat.solicitacao_compra WHERE id_solicitacao_lote = %1 AND tipo <> %2 ORDER BY 1")
        .arg(lote)
        .arg(tipo);
}

// What changed between two pictures: the rows gone ("-") and the rows new
// ("+").
inline QStringList diferenca(const QStringList &antes, const QStringList &depois)
{
    QStringList d;
    for (const QString &l : antes)
        if (!depois.contains(l))
            d << QStringLiteral("- ") + l;
    for (const QString &l : depois)
        if (!antes.contains(l))
            d << QStringLiteral("+ ") + l;
    return d;
}

// An attachment for each locked request of the demo data, so that their
// attachment grids have a row to act on (the demo data attaches a file to
// request 13 only).
inline void anexaNasTravadas(TestDb &banco)
{
    banco.exec(QStringLiteral(
        "INSERT INTO velta_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao,"
        " numero_solicitacao, nome_arquivo, observacao, anexo, enviar_fornecedor, usuario, data)"
        " SELECT nextval('velta_mat.sq_solicitacao_compra_anexos'), s.ano_solicitacao, s.numero_solicitacao,"
        " 'orcamento.txt', 'Orçamento', convert_to('Orçamento do fornecedor.', 'UTF8'), 0, 'ANA', current_date - 1"
        " FROM velta_mat.solicitacao_compra s WHERE s.numero_solicitacao IN (2, 3, 4, 5, 7, 8, 14, 16, 18)"));
}

} // namespace telas
