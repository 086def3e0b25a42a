/*
 * Sets a widget's Base colour role, the background of editable entries, to one of four shades:
 * three come from the application's default palette for that widget and one is a fixed silver.
 */
#include "DetalheSolicitacaoCampos.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace requests::campos {

void pinta(QWidget *w, Cor cor)
{
    const QPalette padrao = QApplication::palette(w);
    QColor c;
    switch (cor) {
    case Cor::Janela: c = padrao.color(QPalette::Base); break;
    case Cor::Menu: c = padrao.color(QPalette::Window); break;
    case Cor::Botao: c = padrao.color(QPalette::Button); break;
    case Cor::Prata: c = QColor(192, 192, 192); break;
    }
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace requests::campos
