#include "ToolbarIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace ui {

namespace {

using Drawing = std::function<void(QPainter &)>; // on a 16 x 16 canvas

const QColor kNavy(0, 0, 128);
const QColor kInk(40, 48, 64);
const QColor kPaper(255, 255, 255);
const QColor kGreen(30, 140, 60);
const QColor kRed(200, 40, 40);
const QColor kGold(220, 170, 40);

QPen pen(const QColor &c, qreal w = 1.2) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void page(QPainter &p)
{
    QPainterPath path;
    path.moveTo(3, 1.5);
    path.lineTo(10, 1.5);
    path.lineTo(13, 4.5);
    path.lineTo(13, 14.5);
    path.lineTo(3, 14.5);
    path.closeSubpath();
    p.setPen(pen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawPolyline(QPolygonF({QPointF(10, 1.5), QPointF(10, 4.5), QPointF(13, 4.5)}));
}

void novo(QPainter &p)
{
    page(p);
    p.setPen(pen(kGreen, 2.2));
    p.drawLine(QPointF(11.5, 8.5), QPointF(11.5, 15));
    p.drawLine(QPointF(8.25, 11.75), QPointF(14.75, 11.75));
}

void altera(QPainter &p)
{
    p.save();
    p.translate(8, 8);
    p.rotate(45);
    p.setPen(pen(kInk, 0.8));
    p.setBrush(kGold);
    p.drawRect(QRectF(-1.8, -7, 3.6, 10));
    p.setBrush(QColor(240, 200, 160));
    p.drawPolygon(QPolygonF({QPointF(-1.8, 3), QPointF(1.8, 3), QPointF(0, 6.5)}));
    p.setBrush(kRed);
    p.drawRect(QRectF(-1.8, -7, 3.6, 2));
    p.restore();
}

void exclui(QPainter &p)
{
    p.setPen(pen(kRed, 2.6));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void grava(QPainter &p)
{
    p.setPen(pen(kNavy, 1));
    p.setBrush(QColor(60, 90, 170));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.2, 1.2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(4, 9, 8, 5.5));
    p.setBrush(kNavy);
    p.drawRect(QRectF(9, 2.5, 1.8, 3));
}

void localiza(QPainter &p)
{
    p.setPen(pen(kInk, 1.6));
    p.setBrush(QColor(210, 230, 250));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(pen(kInk, 2.6));
    p.drawLine(QPointF(9.2, 9.2), QPointF(14, 14));
}

void filtro(QPainter &p)
{
    p.setPen(pen(kInk, 1));
    p.setBrush(QColor(90, 140, 210));
    p.drawPolygon(QPolygonF({QPointF(1.5, 2.5), QPointF(14.5, 2.5), QPointF(9.5, 8.5), QPointF(9.5, 14),
                             QPointF(6.5, 12.5), QPointF(6.5, 8.5)}));
}

void imprime(QPainter &p)
{
    p.setPen(pen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1, 1);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10, 7, 4.5));
    p.setPen(pen(kGreen, 1));
    p.drawPoint(QPointF(12.5, 7.8));
}

void sair(QPainter &p)
{
    p.setPen(pen(kInk, 1));
    p.setBrush(QColor(150, 100, 60));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    p.setBrush(kGold);
    p.drawEllipse(QRectF(7, 7.5, 1.5, 1.5));
    p.setPen(pen(kRed, 1.8));
    p.drawLine(QPointF(9.5, 8), QPointF(15, 8));
    p.drawPolyline(QPolygonF({QPointF(12.5, 5.5), QPointF(15, 8), QPointF(12.5, 10.5)}));
}

void detalhe(QPainter &p)
{
    page(p);
    p.setPen(pen(kNavy, 1));
    for (qreal y : {6.5, 9.0, 11.5})
        p.drawLine(QPointF(5, y), QPointF(11, y));
}

void grafico(QPainter &p)
{
    p.setPen(pen(kInk, 1));
    p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
    p.setBrush(QColor(90, 140, 210));
    p.drawRect(QRectF(3, 8, 3, 6.5));
    p.setBrush(kGreen);
    p.drawRect(QRectF(7, 4, 3, 10.5));
    p.setBrush(kGold);
    p.drawRect(QRectF(11, 10, 3, 4.5));
}

// A padlock: closing and reopening a document.
void cadeado(QPainter &p)
{
    p.setPen(pen(kInk, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
    p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
    p.setPen(pen(kInk, 1));
    p.setBrush(kGold);
    p.drawRoundedRect(QRectF(2.5, 7, 11, 7.5), 1.2, 1.2);
    p.setBrush(kInk);
    p.drawEllipse(QRectF(7, 9.2, 2, 2));
    p.drawLine(QPointF(8, 11), QPointF(8, 12.8));
}

const QHash<QString, Drawing> &drawings()
{
    static const QHash<QString, Drawing> table = {
        {QStringLiteral("b_novo"), novo},
        {QStringLiteral("b_altera"), altera},
        {QStringLiteral("b_exclui"), exclui},
        {QStringLiteral("b_grava"), grava},
        {QStringLiteral("b_localiza"), localiza},
        {QStringLiteral("b_pesquisa_principal"), localiza},
        {QStringLiteral("b_filtro"), filtro},
        {QStringLiteral("b_print"), imprime},
        {QStringLiteral("b_imprime"), imprime},
        {QStringLiteral("b_sair"), sair},
        {QStringLiteral("b_detalhe"), detalhe},
        {QStringLiteral("b_grafico"), grafico},
        {QStringLiteral("btnfecharreabrir"), cadeado},
    };
    return table;
}

QPixmap render(const Drawing &draw, int size, bool disabled)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    if (disabled)
        p.setOpacity(0.35);
    draw(p);
    return pm;
}

} // namespace

QIcon toolbarIcon(const QString &buttonName)
{
    const auto it = drawings().constFind(buttonName.toLower());
    if (it == drawings().cend())
        return {};
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        icon.addPixmap(render(*it, size, false), QIcon::Normal);
        icon.addPixmap(render(*it, size, true), QIcon::Disabled);
    }
    return icon;
}

} // namespace ui
