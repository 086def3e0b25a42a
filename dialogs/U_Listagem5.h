#pragma once
// The listing of a list window's grid: one column per grid column, the
// column titles as headings, one line per row of the grid's query. Columns go
// left to right; the first that does not fit the portrait page turns it to
// landscape, and a column that does not fit even then is left out.

#include "U_Relatorio_Default5.h"

#include "platform/db/Types.h"
#include "platform/report/QueryRowSource.h"

#include <memory>
#include <optional>

namespace ui {
class DBGrid;
struct GridColumn;
}
namespace db {
class Query;
}

// The kinds of grid a list window prints: a plain data grid, a table view
// and a banded view. A DBGrid is banded when it has bands; a plain data grid
// is one marked with marcaGradeSimples(); any other is a table view.
enum class TipoGrade { Simples, Tabela, Bandas };
void marcaGradeSimples(ui::DBGrid &grid);
TipoGrade tipoDe(const ui::DBGrid &grid);

// What differs between the kinds: which columns are taken and which field
// types are printed right-aligned.
struct RegraGrade {
    bool incluiOcultas;
    bool alinhaDireita(db::FieldType type) const;
    TipoGrade tipo;
};
RegraGrade regraDe(TipoGrade tipo);

// Left-to-right placement of the columns in pixels: 1 pixel from the left
// for the first, 10 pixels after the rightmost kept one for the next.
class ColocacaoColunas {
public:
    ColocacaoColunas(double larguraRetrato, double larguraPaisagem)
        : m_retrato(larguraRetrato), m_paisagem(larguraPaisagem)
    {
    }

    // The left edge of a column of the width; nullopt when it does not fit
    // even on a landscape page. The first column beyond the portrait width
    // turns the page (whether it fits then or not).
    std::optional<double> coloca(double largura);
    bool paisagem() const { return m_emPaisagem; }

private:
    double m_retrato;
    double m_paisagem;
    bool m_emPaisagem = false;
    double m_direita = -1; // right edge of the rightmost kept column; -1: none
};

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();
    ~TF_Listagem5() override;

    report::Band &ColumnHeaderBand1;
    report::Band &DetailBand1;

    // The footer texts move this far right when the page turns to landscape.
    static constexpr double kDeslocamentoPaisagem = 328;

    // The grid's columns, by its kind.
    void CriaRelatorio(ui::DBGrid *grid);
    // Plain grid, table view or banded view: the three ways to take columns.
    void CriaRelatorio(ui::DBGrid *grid, TipoGrade tipo);

    // One grid column as a heading and a data text.
    void AdicionaColuna(const ui::GridColumn &column);

    // Makes the list windows' print button run this listing.
    static void registra();

private:
    void viraPaisagem();

    db::Query *m_dados = nullptr;
    std::unique_ptr<report::QueryRowSource> m_linhas;
    RegraGrade m_regra{};
    ColocacaoColunas m_colocacao;
};
