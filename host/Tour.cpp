/*
 * Plays one purchase request's road through the module's screens by adding steps to a UserScript,
 * each waiting for a window known by its object name and then acting on its controls, with PNG
 * pictures saved into the directory along the way. Beside the screens, the tour uses the shared
 * database connection to find its batch id by description (cached in m_batch), to wait for and
 * copy the stored closing report, and to delete the batch as another user before the list's own
 * delete. m_written collects the files in road order, and m_notShown collects the screens that
 * were skipped, each with its reason. m_pendingOpened carries a fact from one step to the
 * condition of the next. prepare must run before the script starts, since it creates and checks
 * the directory the pictures go to.
 */
#include "Tour.h"

#include "HostSql.h"
#include "UserScript.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <stdexcept>

namespace host {

namespace {

// Object names of the module's forms; every step finds its window only through these, via
// visibleWindow and isActiveModal.
constexpr QLatin1StringView kList{"F_SolicitacaoCompraLote"};
constexpr QLatin1StringView kBatch{"F_SolicitacaoCompraLoteDetalhe"};
constexpr QLatin1StringView kLookup{"F_PesquisaGlobal5"};
constexpr QLatin1StringView kRequest{"F_Detalhe_Solicitacao_Compra_Usuario"};
constexpr QLatin1StringView kPending{"F_SolicitacoesPendentes"};
constexpr QLatin1StringView kError{"F_Erro"};

// What the tour enters: the demo central warehouse, the user's own
// employee, and copy paper kept there, of which other requests still await
// approval (so the pending-requests dialog has something to show).
constexpr QLatin1StringView kWarehouse{"1"};
// These values are typed into edits, and kWarehouse and kMaterial are also matched against column
// 0 of the lookup grid, so they must equal the grid's displayed text exactly.
constexpr QLatin1StringView kRequester{"1"};
constexpr QLatin1StringView kMaterial{"1001"};
constexpr QLatin1StringView kQuantity{"10"};

// The list window, shown and with no modal window above it.
bool listInFront() { return visibleWindow(kList) && !QApplication::activeModalWidget(); }

// Makes the row of the view whose cell in `column` shows `text` current.
void selectRow(QTableView *view, int column, const QString &text)
{
    // Linear scan with exact text comparison; the first matching row wins. Without a match it
    // throws, so the step fails instead of confirming whatever row happened to be current.
    QAbstractItemModel *model = view->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex cell = model->index(r, column);
        if (cell.data().toString() == text) {
            view->setCurrentIndex(cell);
            return;
        }
    }
    throw ScriptError(QStringLiteral("nenhuma linha de %1 mostra \"%2\"").arg(view->parent()->objectName(), text));
}

QTableView *tableOf(QWidget *grid)
{
    // Takes the first QTableView found among the window's descendants.
    auto *view = grid->findChild<QTableView *>();
    if (!view)
        throw ScriptError(QStringLiteral("%1 não mostra uma grade").arg(grid->objectName()));
    return view;
}

} // namespace

// The description ties the screens to the database: it is typed into the batch, searched for in
// column 5 of the list, and bound in the query that finds the batch id.
Tour::Tour(QString directory, QSqlDatabase db)
    : m_directory(std::move(directory)),
      m_db(std::move(db)),
      m_description(QStringLiteral("REPOSIÇÃO DE PAPEL DO ESCRITÓRIO"))
{
}

void Tour::prepare()
{
    // mkpath also succeeds when the directory already exists. The probe file is written and
    // removed so an unwritable directory fails here, as std::runtime_error, before any screen is
    // driven.
    if (!QDir().mkpath(m_directory))
        throw std::runtime_error(QStringLiteral("não foi possível criar a pasta %1").arg(m_directory).toStdString());
    QFile probe(path(QStringLiteral(".gravavel")));
    if (!probe.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("a pasta %1 não aceita arquivos: %2").arg(m_directory, probe.errorString()).toStdString());
    probe.close();
    probe.remove();
    // Recorded on every run, because the list never offers these buttons to the script.
    m_notShown << QStringLiteral("diálogo de filtro e visualização da listagem: a lista de lotes "
                                 "esconde e desabilita os botões Filtro e Imprime");
}

QString Tour::path(const QString &file) const { return QDir(m_directory).filePath(file); }

void Tour::picture(const QString &window, const QString &file)
{
    // host::picture throws on a null window, so a window that is not visible fails the step; the
    // path is recorded only after the save succeeded.
    host::picture(visibleWindow(window), path(file));
    m_written << path(file);
}

void Tour::addSteps(UserScript &s)
{
    // The list opens on the current company and the last 30 days.
    s.step(QStringLiteral("a lista de lotes abre"), listInFront,
           [this] { picture(kList, QStringLiteral("01-lista.png")); });
    // Same condition as the step before it, which still holds after the picture, so this click
    // follows on the next tick.
    s.step(QStringLiteral("Novo na lista"), listInFront, [] { click(visibleWindow(kList), QStringLiteral("B_Novo")); });

    // The new batch: description, warehouse through its lookup, requester.
    s.inModal(kBatch, QStringLiteral("o lote novo abre"), [this] {
        QWidget *w = visibleWindow(kBatch);
        type(w, QStringLiteral("edtDescricao"), m_description);
        click(w, QStringLiteral("btnPesqAlmoxarifado"));
    });
    s.inModal(kLookup, QStringLiteral("a pesquisa de almoxarifados abre"), [this] {
        QWidget *w = visibleWindow(kLookup);
        QTableView *view = tableOf(w);
        // The row whose column 0 shows kWarehouse becomes current before B_OK is clicked.
        selectRow(view, 0, kWarehouse);
        picture(kLookup, QStringLiteral("03-pesquisa.png"));
        click(w, QStringLiteral("B_OK"));
    });
    s.inModal(kBatch, QStringLiteral("o almoxarifado escolhido volta ao lote"), [this] {
        QWidget *w = visibleWindow(kBatch);
        // Checks that the lookup's choice reached the batch's edit, by exact text, before moving
        // on.
        if (control<QLineEdit>(w, QStringLiteral("dbedtAlmoxarifado"))->text() != kWarehouse)
            throw ScriptError(QStringLiteral("o almoxarifado escolhido na pesquisa não chegou ao lote"));
        // type leaves the field with Tab by default, so the edit's exit handler runs before the
        // picture.
        type(w, QStringLiteral("dbedtSolicitante"), kRequester);
        picture(kBatch, QStringLiteral("02-lote.png"));
        click(w, QStringLiteral("btnAdicionarSolicitacao"));
    });

    // The request: material, quantity, its stock panel, the pending
    // requests, the attachments; then "Grava".
    // The material through its lookup, which lists the materials with their
    // whole descriptions.
    s.inModal(kRequest, QStringLiteral("a solicitação nova abre"),
              [] { click(visibleWindow(kRequest), QStringLiteral("SpeedButton6")); });
    s.inModal(kLookup, QStringLiteral("a pesquisa de materiais abre"), [this] {
        QWidget *w = visibleWindow(kLookup);
        selectRow(tableOf(w), 0, kMaterial);
        picture(kLookup, QStringLiteral("03-pesquisa-material.png"));
        click(w, QStringLiteral("B_OK"));
    });
    s.inModal(kRequest, QStringLiteral("o material é aceito"), [this] {
        QWidget *w = visibleWindow(kRequest);
        type(w, QStringLiteral("DBEdit3"), kQuantity);
        picture(kRequest, QStringLiteral("04-solicitacao.png"));
        // Looked up directly instead of through click(), so a missing, hidden or disabled button
        // becomes a note in m_notShown rather than a failure.
        auto *pending = w->findChild<QAbstractButton *>(QStringLiteral("B_SolicitacoesPendentes"));
        if (pending && pending->isVisible() && pending->isEnabled()) {
            // Must be set before click(): the next step's condition is evaluated inside the
            // dialog's modal loop while this call is still blocked, and it reads the flag.
            m_pendingOpened = true; // the click returns only when the dialog closes
            pending->click();
        } else
            m_notShown << QStringLiteral("solicitações pendentes: o botão não está na tela de solicitação");
    });
    s.step(
        QStringLiteral("as solicitações pendentes abrem"),
        // Wait for the dialog itself: it may take a while to show.
        [this] { return m_pendingOpened ? isActiveModal(kPending) : isActiveModal(kRequest); },
        [this] {
            // Closed with B_Sair when that button is shown; otherwise the dialog is rejected
            // directly.
            if (QWidget *w = visibleWindow(kPending)) {
                picture(kPending, QStringLiteral("05-pendentes.png"));
                if (auto *sair = w->findChild<QAbstractButton *>(QStringLiteral("B_Sair")); sair && sair->isVisible())
                    sair->click();
                else
                    qobject_cast<QDialog *>(w)->reject();
            }
        });
    s.inModal(kRequest, QStringLiteral("a aba de anexos"), [this] {
        QWidget *w = visibleWindow(kRequest);
        auto *pages = control<QTabWidget>(w, QStringLiteral("PageControl1"));
        QWidget *attachments = w->findChild<QWidget *>(QStringLiteral("AnexosSolicitacao"));
        // The attachments tab is shown only when the AnexosSolicitacao widget exists; either way
        // the first page is restored before saving.
        if (attachments) {
            pages->setCurrentWidget(control(w, QStringLiteral("TabSheet2")));
            picture(kRequest, QStringLiteral("06-anexos.png"));
        } else {
            m_notShown << QStringLiteral("anexos: a tela de solicitação não tem a aba de anexos");
        }
        pages->setCurrentIndex(0);
        click(w, QStringLiteral("B_Grava"));
    });

    // Back in the batch: the saved request in its grid; "Fechar" closes it
    // and stores the closing report.
    s.inModal(kBatch, QStringLiteral("a solicitação é gravada"), [this] {
        picture(kBatch, QStringLiteral("07-lote-solicitacao.png"));
        click(visibleWindow(kBatch), QStringLiteral("btnFecharReabrir"));
    });
    // The closing question is answered with its YesRole button.
    s.step(
        QStringLiteral("a pergunta de fechamento"), [] { return activeMessageBox() != nullptr; },
        [] { answer(activeMessageBox(), QMessageBox::YesRole); });
    s.step(
        QStringLiteral("o lote é fechado"), [this] { return isActiveModal(kBatch) && closingReportStored(); },
        [this] {
            copyClosingReport();
            picture(kBatch, QStringLiteral("08-lote-fechado.png"));
            click(visibleWindow(kBatch), QStringLiteral("B_Sair"));
        });

    // The list shows the batch with its counts.
    s.step(QStringLiteral("a lista volta com o lote"), listInFront, [this] {
        selectTourBatchInList();
        picture(kList, QStringLiteral("09-lista-lote.png"));
        // Another user removes the batch; deleting it here then reaches no row.
        removeTourBatchAsAnotherUser();
        click(visibleWindow(kList), QStringLiteral("B_Exclui"));
    });
    s.step(
        QStringLiteral("a pergunta de exclusão"), [] { return activeMessageBox() != nullptr; },
        [] { answer(activeMessageBox(), QMessageBox::YesRole); });
    s.inModal(kError, QStringLiteral("o diálogo de erro abre"), [this] {
        picture(kError, QStringLiteral("10-erro.png"));
        click(visibleWindow(kError), QStringLiteral("SpeedButton1"));
    });
    // Both clicks run in one action; after B_Sair no steps are left, and the next tick finishes
    // the script.
    s.step(QStringLiteral("a lista volta depois do erro"), listInFront, [] {
        QWidget *list = visibleWindow(kList);
        click(list, QStringLiteral("B_Localiza"));
        click(list, QStringLiteral("B_Sair"));
    });
}

qint64 Tour::tourBatch()
{
    // Zero means not looked up yet; the first successful query fixes the id for the rest of the
    // tour.
    if (m_batch)
        return m_batch;
    QSqlQuery q(m_db);
    q.prepare(sql::loteDoPasseio());
    q.addBindValue(m_description);
    // A failed query, no row, or a null first column all throw; inside a condition that makes the
    // step fail at once.
    if (!q.exec() || !q.next() || q.value(0).isNull())
        throw ScriptError(QStringLiteral("o lote do passeio não está no banco: %1").arg(q.lastError().text()));
    m_batch = q.value(0).toLongLong();
    return m_batch;
}

bool Tour::closingReportStored()
{
    QSqlQuery q(m_db);
    q.prepare(sql::relatorioGuardado());
    q.addBindValue(tourBatch());
    // A failed query or missing row yields false, so the step keeps waiting until its time limit
    // instead of failing.
    return q.exec() && q.next() && q.value(0).toBool();
}

void Tour::copyClosingReport()
{
    QSqlQuery q(m_db);
    q.prepare(sql::relatorioDoLote());
    q.addBindValue(tourBatch());
    if (!q.exec() || !q.next())
        throw ScriptError(QStringLiteral("o lote fechado não pôde ser lido: %1").arg(q.lastError().text()));
    const QByteArray pdf = q.value(0).toByteArray();
    // The stored bytes must start with the PDF signature before they are written out.
    if (!pdf.startsWith("%PDF"))
        throw ScriptError(QStringLiteral("o lote fechado não guardou o relatório de fechamento em PDF"));
    QFile out(path(QStringLiteral("relatorio-fechamento.pdf")));
    // A short write counts as a failure just like an open that fails.
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        throw ScriptError(QStringLiteral("não foi possível gravar %1").arg(out.fileName()));
    m_written << out.fileName();
}

void Tour::selectTourBatchInList()
{
    // The list's grid control must contain a table view; column 5 holds the batch description.
    QTableView *view = tableOf(control(visibleWindow(kList), QStringLiteral("cxGridPrincipal")));
    // Column 5 of the list is the batch's description.
    selectRow(view, 5, m_description);
}

void Tour::removeTourBatchAsAnotherUser()
{
    QSqlQuery q(m_db);
    q.prepare(sql::excluiLote());
    q.addBindValue(tourBatch());
    // Anything other than exactly one deleted row fails the step before the list's delete is
    // clicked.
    if (!q.exec() || q.numRowsAffected() != 1)
        throw ScriptError(QStringLiteral("o outro usuário não conseguiu excluir o lote: %1").arg(q.lastError().text()));
}

} // namespace host
