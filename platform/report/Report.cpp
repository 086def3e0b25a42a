/*
 * Lays a Report out with LayoutEngine and hands the resulting ReportLayout to PageRenderer for a
 * PDF file, a printer or a preview dialog.
 */
#include "Report.h"

#include "PageRenderer.h"
#include "ReportError.h"

#include <QDebug>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace report {

namespace {

// The preview owns the printer it previews on; the holder comes first so the
// printer exists before the dialog is built on it.
struct PrinterHolder {
    // HighResolution makes the printer paint at its device's full resolution.
    QPrinter ownPrinter{QPrinter::HighResolution};
};

class ReportPreviewDialog : private PrinterHolder, public QPrintPreviewDialog {
public:
    ReportPreviewDialog(std::shared_ptr<const ReportLayout> layout, const QString &title, QWidget *parent)
        : QPrintPreviewDialog(&ownPrinter, parent)
    {
        ownPrinter.setDocName(title);
        ownPrinter.setPageLayout(layout->page.pageLayout());
        setWindowTitle(title);
        // Painting runs inside the dialog's event handling: nothing may
        // escape from it.
        connect(this, &QPrintPreviewDialog::paintRequested, this, [layout](QPrinter *target) {
            try {
                PageRenderer::render(*layout, *target);
            } catch (const std::exception &e) {
                qWarning("Relatório: %s", e.what());
            }
        });
        setWindowState(windowState() | Qt::WindowMaximized);
        if (auto *view = findChild<QPrintPreviewWidget *>())
            view->fitInView();
    }
};

} // namespace

Report::Report() : m_font(QStringLiteral("Arial"), 10), m_documentTitle(QStringLiteral("Visualização")) { }

ReportLayout Report::layout() { return LayoutEngine(*this).run(); }

void Report::printToPdf(const QString &path, int resolution)
{
    const ReportLayout pages = layout();
    QPdfWriter writer(path);
    writer.setResolution(resolution);
    writer.setTitle(m_documentTitle);
    // A ReportError from rendering is replaced by one naming the file path, so the original
    // message is lost; other exceptions pass through unchanged.
    try {
        PageRenderer::render(pages, writer);
    } catch (const ReportError &) {
        throw ReportError(QStringLiteral("Não foi possível gravar o relatório em \"%1\".").arg(path));
    }
}

void Report::print(QPrinter &printer)
{
    const ReportLayout pages = layout();
    // PageRenderer::render then sets the printer's paper, orientation and margins from the layout.
    printer.setDocName(m_documentTitle);
    PageRenderer::render(pages, printer);
}

std::unique_ptr<QPrintPreviewDialog> Report::createPreview(QWidget *parent)
{
    // The layout is shared with the dialog's repaint handler, which runs after this call has
    // returned.
    auto pages = std::make_shared<const ReportLayout>(layout());
    return std::make_unique<ReportPreviewDialog>(std::move(pages), m_documentTitle, parent);
}

// The dialog is destroyed when exec returns and the temporary unique_ptr goes away.
void Report::preview(QWidget *parent) { createPreview(parent)->exec(); }

} // namespace report
