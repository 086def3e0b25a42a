#pragma once
// A band report: the page, the bands and the rows, printed to a PDF file, a
// printer or the print preview. Every output lays the report out once (all
// handlers run then) and paints that one layout.
//
// Fonts are asked for by name ("Arial" by default, 10 points); where the
// machine lacks a font, Qt substitutes the closest one it has (DejaVu Sans on
// a bare Debian), so texts may come out slightly wider than designed.

#include "Band.h"
#include "Layout.h"
#include "PageSetup.h"

#include <QDateTime>
#include <QFont>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace report {

class RowSource;

class Report {
public:
    Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    PageSetup &page() { return m_page; }
    const PageSetup &page() const { return m_page; }
    // Width of the bands (the page between the margins), mm.
    double contentWidth() const { return m_page.contentSize().width(); }

    const QFont &defaultFont() const { return m_font; }
    void setDefaultFont(const QFont &font) { m_font = font; }
    // Document title of the PDF file and name of the print job.
    const QString &documentTitle() const { return m_documentTitle; }
    void setDocumentTitle(const QString &title) { m_documentTitle = title; }

    Band &title() { return m_title; }
    Band &pageHeader() { return m_pageHeader; }
    Band &columnHeader() { return m_columnHeader; }
    Band &detail() { return m_detail; }
    Band &summary() { return m_summary; }
    Band &pageFooter() { return m_pageFooter; }
    const Band &pageFooter() const { return m_pageFooter; }

    // The rows (not owned; must outlive every print). Without rows the report
    // prints its headers and footer on one page.
    void setRowSource(const RowSource *source) { m_source = source; }
    const RowSource *rowSource() const { return m_source; }

    // The issue date and time the report prints; when not set, the moment
    // each print starts.
    void setIssueTime(const QDateTime &time) { m_issueTime = time; }
    const QDateTime &issueTime() const { return m_issueTime; }

    // Called once at the start of every print, before any band.
    std::function<void(Report &)> beforePrint;

    ReportLayout layout();
    void printToPdf(const QString &path, int resolution = 300);
    void print(QPrinter &printer);
    // The preview window on this report's layout: maximised, zoomed to fit
    // the page; its print button prints the same layout.
    std::unique_ptr<QPrintPreviewDialog> createPreview(QWidget *parent = nullptr);
    void preview(QWidget *parent = nullptr); // shows createPreview() modally

private:
    PageSetup m_page;
    QFont m_font;
    QString m_documentTitle;
    Band m_title{BandKind::Title};
    Band m_pageHeader{BandKind::PageHeader};
    Band m_columnHeader{BandKind::ColumnHeader};
    Band m_detail{BandKind::Detail};
    Band m_summary{BandKind::Summary};
    Band m_pageFooter{BandKind::PageFooter};
    const RowSource *m_source = nullptr;
    QDateTime m_issueTime;
};

} // namespace report
