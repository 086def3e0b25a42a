/*
 * Base of the module's reports. The constructor builds the page header and footer from designed
 * pixel rectangles converted to millimetres and keeps pointers to each element so subclasses can
 * move or hide them. Before printing, the title and page number are stretched to the content width
 * and the company logo is loaded. The page header's before-print hook also tries the logo.
 * QRImage1Tag makes only the first visible attempt load it.
 */
#include "U_Relatorio_Default5.h"

#include "data/U_Rotinas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

using relatorio::mm;

namespace {

// A rectangle in designed pixels, as millimetres.
QRectF px(double left, double top, double width, double height)
{
    return QRectF(mm(left), mm(top), mm(width), mm(height));
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5() : QRBand2(QuickRep.pageHeader()), QRBand4(QuickRep.pageFooter())
{
    using namespace report;
    QuickRep.setDocumentTitle(QCoreApplication::translate("TF_Relatorio_Default5", "Visualização"));
    QuickRep.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    // The header and the footer print on every page, the first and the last
    // included.
    QRBand2.setScope(PageScope::EveryPage);
    QRBand4.setScope(PageScope::EveryPage);
    // For a content width of 718 px, the title spans all 718 and the page number runs from 672 to
    // 718, 46 px wide.
    const double largura = relatorio::pixels(QuickRep.contentWidth());

    QRBand2.setHeight(mm(56));
    QRImage1 = &QRBand2.add<Picture>(px(0, 2, 145, 47), logotipoDesenhado(), ImageScaling::Stretch);
    QRImage1->setName(QStringLiteral("QRImage1"));
    QRLabel1 = &QRBand2.add<Label>(px(0, 26, largura, 24),
                                   QCoreApplication::translate("TF_Relatorio_Default5", "Título do Relatório"));
    QRLabel1->setName(QStringLiteral("QRLabel1"));
    QRLabel1->setFontFamily(QStringLiteral("Arial"));
    QRLabel1->setFontSize(14);
    QRLabel1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QRShape2 = &QRBand2.add<Line>(QPointF(0, mm(54)), QPointF(QuickRep.contentWidth(), mm(54)));
    QRShape2->setName(QStringLiteral("QRShape2"));

    QRBand4.setHeight(mm(33));
    ShapeRodape = &QRBand4.add<Line>(QPointF(0, mm(1)), QPointF(QuickRep.contentWidth(), mm(1)));
    ShapeRodape->setName(QStringLiteral("ShapeRodape"));
    QRLabel4 = &QRBand4.add<Label>(px(0, 10, 250, 17), QStringLiteral(" VELTA - Sistemas Corporativos"));
    QRLabel4->setName(QStringLiteral("QRLabel4"));
    QRLabel5
        = &QRBand4.add<Label>(px(388, 10, 56, 17), QCoreApplication::translate("TF_Relatorio_Default5", "Emissão:"));
    QRLabel5->setName(QStringLiteral("QRLabel5"));
    QRSysData1 = &QRBand4.add<SystemText>(px(446, 10, 130, 17), SystemField::DateTime);
    QRSysData1->setName(QStringLiteral("QRSysData1"));
    QRLabel6
        = &QRBand4.add<Label>(px(624, 10, 48, 17), QCoreApplication::translate("TF_Relatorio_Default5", "Página:"));
    QRLabel6->setName(QStringLiteral("QRLabel6"));
    QRSysData2 = &QRBand4.add<SystemText>(px(672, 10, largura - 672, 17), SystemField::PageNumber);
    QRSysData2->setName(QStringLiteral("QRSysData2"));
    QRSysData2->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Alignment runs first, so an orientation changed after construction is reflected before
    // anything prints.
    QuickRep.beforePrint = [this](Report &) {
        alinhaAoBand();
        QuickRepBeforePrint();
    };
    QRBand2.beforePrint = [this](Band &, const PrintContext &) { QRBand2BeforePrint(); };
}

void TF_Relatorio_Default5::QuickRepBeforePrint() { CarregaLogotipo(); }
void TF_Relatorio_Default5::QRBand2BeforePrint() { CarregaLogotipo(); }

void TF_Relatorio_Default5::CarregaLogotipo()
{
    // An invisible picture is skipped without setting the tag, so a later call with it visible
    // still loads.
    if (!QRImage1->isVisible() || QRImage1Tag != 0)
        return;
    // Set before loading, so a load that throws is not tried again on each page.
    QRImage1Tag = 1;
    try {
        QRImage1->setImage(RetornaLogotipoEmpresa());
    } catch (...) {
        // The designed picture stays.
    }
}

void TF_Relatorio_Default5::alinhaAoBand()
{
    const double direita = QuickRep.contentWidth();
    for (report::TextElement *t :
         {static_cast<report::TextElement *>(QRLabel1), static_cast<report::TextElement *>(QRSysData2)}) {
        QRectF r = t->rect();
        // The title spans the whole width. The page number keeps its left edge and only its right
        // edge moves.
        if (t == QRLabel1)
            r.setLeft(0);
        r.setRight(direita);
        t->setRect(r);
    }
}

void TF_Relatorio_Default5::preview(QWidget *parent)
{
    // Without a parent, the preview belongs to the active window.
    QuickRep.preview(parent ? parent : QApplication::activeWindow());
}

// Drawn at 290×122 and stretched into the header's picture rectangle.
QImage TF_Relatorio_Default5::logotipoDesenhado()
{
    // A plain mark: the system's name in navy inside a thin frame.
    QImage image(290, 122, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor marinho(0, 0, 128);
    p.setPen(QPen(marinho, 3));
    p.drawRoundedRect(QRectF(4, 4, 282, 114), 10, 10);
    QFont f(QStringLiteral("Arial"), 40, QFont::Bold);
    f.setPixelSize(56);
    p.setFont(f);
    p.drawText(QRectF(4, 4, 282, 114), Qt::AlignCenter, QStringLiteral("VELTA"));
    return image;
}
