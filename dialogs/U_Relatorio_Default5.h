#pragma once
// The base of the module's reports: A4 portrait with 10 mm margins, a page
// header with the company logo and the title, and a page footer with the
// system's name, the issue date and time and the page number. Positions are
// designed in screen pixels (96 per inch) and kept in millimetres by the
// renderer.

#include "platform/report/Report.h"

class QWidget;

namespace relatorio {
// Designed screen pixels as millimetres on paper.
constexpr double mm(double pixels) { return pixels * 25.4 / 96.0; }
constexpr double pixels(double millimetres) { return millimetres * 96.0 / 25.4; }
} // namespace relatorio

class TF_Relatorio_Default5 {
public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5() = default;
    TF_Relatorio_Default5(const TF_Relatorio_Default5 &) = delete;
    TF_Relatorio_Default5 &operator=(const TF_Relatorio_Default5 &) = delete;

    report::Report QuickRep;
    report::Band &QRBand2; // page header
    report::Band &QRBand4; // page footer
    report::Picture *QRImage1;
    report::Label *QRLabel1; // the title
    report::Line *QRShape2;
    report::Line *ShapeRodape;
    report::Label *QRLabel4, *QRLabel5, *QRLabel6;
    report::SystemText *QRSysData1, *QRSysData2;
    // 1 once the company logo replaced the designed picture.
    int QRImage1Tag = 0;

    // Before the report prints and before each page header.
    virtual void QuickRepBeforePrint();
    virtual void QRBand2BeforePrint();
    // Puts the current company's logo in place of the designed picture, at
    // most once per report; no logo leaves the picture empty, an error the
    // designed picture.
    void CarregaLogotipo();

    // The print preview, maximised and zoomed to fit the page.
    void preview(QWidget *parent = nullptr);

    // The picture shown until the company logo replaces it.
    static QImage logotipoDesenhado();

protected:
    // Texts aligned to the band's right edge follow the page's width.
    void alinhaAoBand();
};
