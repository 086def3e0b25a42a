#include "ToolbarIcons.h"

#include <QFile>
#include <QHash>

// The pictures live in the resources (platform/ui/icones). The module's
// load step registers them; programs built on this library without it
// (tests, tools) have them registered at the first picture asked for.
static void registraIcones() { Q_INIT_RESOURCE(icones); }

namespace ui {

namespace {

// Button name (lower case) to the picture's file in the resources.
const QHash<QString, QString> &pictures()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("b_novo"), QStringLiteral("novo")},
        {QStringLiteral("b_altera"), QStringLiteral("altera")},
        {QStringLiteral("b_exclui"), QStringLiteral("exclui")},
        {QStringLiteral("b_grava"), QStringLiteral("grava")},
        {QStringLiteral("b_localiza"), QStringLiteral("localiza")},
        {QStringLiteral("b_pesquisa_principal"), QStringLiteral("localiza")},
        {QStringLiteral("b_filtro"), QStringLiteral("filtro")},
        {QStringLiteral("b_print"), QStringLiteral("imprime")},
        {QStringLiteral("b_imprime"), QStringLiteral("imprime")},
        {QStringLiteral("b_sair"), QStringLiteral("sair")},
        {QStringLiteral("b_detalhe"), QStringLiteral("detalhe")},
        {QStringLiteral("b_grafico"), QStringLiteral("grafico")},
        {QStringLiteral("btnfecharreabrir"), QStringLiteral("cadeado")},
    };
    return table;
}

} // namespace

QIcon toolbarIcon(const QString &buttonName)
{
    static const bool registered = (registraIcones(), true);
    Q_UNUSED(registered);
    const auto it = pictures().constFind(buttonName.toLower());
    if (it == pictures().cend())
        return {};
    // Drawn as vectors at whatever size and scale the toolbar asks.
    return QIcon(QStringLiteral(":/icones/%1.svg").arg(*it));
}

} // namespace ui
