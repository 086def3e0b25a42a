#pragma once
// The closing report of a purchase-request batch: on Letter paper, the
// batch's header (logo, title, key strip, batch lines, type and priority
// marks, internal use) and the column titles on every page, one block per
// request with its stock and consumption box, and a footer with the user,
// the issue time and the page number. The rows come from the batch detail's
// report query; the screen fills the logo, the marks and the user before
// each print.

#include "platform/report/QueryRowSource.h"
#include "platform/report/Report.h"

class QFileDevice;
namespace db {
class Query;
}

namespace batches {

class RelatorioFechamento {
public:
    // `dados` is the report query; it must outlive the report.
    explicit RelatorioFechamento(db::Query &dados);
    RelatorioFechamento(const RelatorioFechamento &) = delete;
    RelatorioFechamento &operator=(const RelatorioFechamento &) = delete;

    report::Report &report() { return m_report; }

    // Called once at the start of every print, after the texts were set in
    // the current language.
    std::function<void()> beforePrint;

    // Prints the report as PDF into `arquivo` (an open, empty file), which is
    // flushed and left at its end. Throws report::ReportError.
    void imprimePdf(QFileDevice &arquivo);

    // Elements the screen fills before printing.
    report::Picture *LogoEmpresa;
    int logoTag = 0; // 1 once the company logo was loaded
    report::CheckMark *ckbEstoque, *ckbAplicacaoDireta, *ckbPrioridadeCompra;
    report::Label *ppNomeUsuario;

private:
    void criaCabecalho();
    void criaTitulosColunas();
    void criaDetalhe();
    void criaRodape();
    void traduz();

    report::Report m_report;
    report::QueryRowSource m_linhas;
    // Captions by source text, set again in the current language before
    // each print.
    std::vector<std::pair<report::Label *, const char *>> m_textos;
};

} // namespace batches
