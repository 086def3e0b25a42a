#pragma once
// Column widths of a lookup's grid that follow what it lists: every column
// as wide as its title and the texts of the rows (up to a limit), and the
// last column shown stretched to the grid's width, so that a long
// description is read whole and no empty room is left on the right.

#include <QHash>
#include <QObject>
#include <QPointer>

namespace ui {
class DBGrid;
}

namespace pesquisa {

class LarguraColunas : public QObject {
    Q_OBJECT
public:
    explicit LarguraColunas(ui::DBGrid *grade);

    // Measures the columns again for the rows now listed.
    void ajusta();
    // The column keeps this width, whatever it lists (a tick column).
    void fixa(int coluna, int largura) { m_fixas.insert(coluna, largura); }
    // The width the grid needs to show every column at its measured width.
    int larguraNecessaria() const;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    int ultimaVisivel() const;
    // The last column takes the room the others leave, and never less than
    // its own texts need.
    void estica();

    QPointer<ui::DBGrid> m_grade;
    QHash<int, int> m_fixas;
    int m_larguraUltima = 0;
};

} // namespace pesquisa
