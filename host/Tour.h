#pragma once
// erp-host --tour DIR: the road of one request, played by a scripted user on
// the screens of the loaded module, offscreen. A picture of each screen the
// user meets goes into DIR as a PNG, and the closing report that the module
// stores with the batch is copied there as a PDF.
//
// The road: the batch list opens; "Novo" gives a new batch; description,
// warehouse (through its lookup) and requester are entered; a request is
// added with a material and a quantity, its stock panel, the pending
// requests and the attachments are looked at, and "Grava" saves it; the batch
// is closed; the list shows it with its counts. Then another user removes the
// batch while it is still listed, and deleting it in the list ends in the
// error dialog. The tour leaves no batch of its own behind.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace host {

class UserScript;

class Tour {
public:
    // `db` is the host's connection (the one the module shares); the tour
    // reads the stored report through it and plays the other user on it.
    Tour(QString directory, QSqlDatabase db);

    // Prepares DIR; throws std::runtime_error when it cannot be written.
    void prepare();
    // Adds the road's steps to `script`.
    void addSteps(UserScript &script);

    // Files written, in the order of the road.
    const QStringList &written() const { return m_written; }
    // Screens of the road that this build of the module does not show,
    // each with the reason.
    const QStringList &notShown() const { return m_notShown; }

private:
    QString path(const QString &file) const;
    void picture(const QString &window, const QString &file);
    qint64 tourBatch();
    bool closingReportStored();
    void copyClosingReport();
    void removeTourBatchAsAnotherUser();
    void selectTourBatchInList();

    QString m_directory;
    QSqlDatabase m_db;
    QString m_description;
    qint64 m_batch = 0;
    QStringList m_written;
    QStringList m_notShown;
    bool m_pendingOpened = false; // the pending-requests button was clicked
};

} // namespace host
