#include "DetalheSolicitacaoCampos.h"

#include "platform/db/Errors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QWidget>
#include <cmath>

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

qint64 inteiroDe(const QString &texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (ok)
        return n;
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return qint64(d);
    throw db::Error(QCoreApplication::translate("TF_Detalhe_Solicitacao_Compra_Usuario",
                                                "'%1' não é um código válido: informe um número inteiro.")
                        .arg(t));
}

} // namespace requests::campos
