#pragma once
// How big the screens' windows and entries are, from their contents and the
// font they are drawn in rather than from fixed pixels: a window opens at the
// size its layout asks for (its grids showing their columns and some rows),
// within the screen it opens on, and can then be resized by the person down
// to its layout's minimum; an entry is as wide as the text it is for.

#include <QList>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace ui {
class DBGrid;
}

namespace framework {

// A grid and the rows it shows when its window opens.
struct GradeNaAbertura {
    ui::DBGrid *grade = nullptr;
    int linhas = 8;
};

// The first call for a window sizes it to what its layout asks for, the
// grids as wide as their visible columns and as high as their rows, within
// the available area of its screen; later calls leave the person's size
// alone. The window's minimum is its layout's.
void abreNoTamanhoDoConteudo(QWidget *janela, const QList<GradeNaAbertura> &grades = {});

// The window's layouts brought up to date with what changed in it (texts
// of another language, a part shown or hidden): a window smaller than its
// new minimum grows to it.
void ajustaAoConteudo(QWidget *janela);

// Shows or hides `parte` of an opened window, the window as much taller or
// shorter (within its minimum and its screen), so that the part's room is
// neither left empty nor taken from the rest; a window not yet opened is
// sized when it opens.
void mostraComAJanela(QWidget *parte, bool visivel);

// The width of a one-line entry that shows `amostra` whole in its own font,
// with its frame and margins.
int larguraPara(const QWidget *entrada, const QString &amostra);

// The height of a multi-line entry that shows `linhas` lines of its font.
int alturaParaLinhas(const QPlainTextEdit *memo, int linhas);

// The sample a date entry is sized by ("00/00/0000").
QString amostraDeData();

// The sample a code entry of `digitos` digits is sized by.
QString amostraDeDigitos(int digitos);

// Each visible column of the grid as wide as its title and the text of its
// rows need, never narrower than it is, at most `limite` pixels.
void colunasAoConteudo(ui::DBGrid &grade, int limite);

} // namespace framework
