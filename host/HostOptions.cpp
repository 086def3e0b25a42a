#include "HostOptions.h"

#include <QCoreApplication>

namespace {

bool positiveNumber(const QString &text, int &out)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n <= 0)
        return false;
    out = n;
    return true;
}

} // namespace

QString hostUsage()
{
    return QCoreApplication::translate(
        "erp-host",
        "uso: erp-host [--host H] [--port N] [--dbname D] [--user PAPEL] [--language 1|2|3]\n"
        "              [--company N] [--non-modal] [--library CAMINHO] [--tour PASTA]\n"
        "--tour PASTA: percorre a solicitação de ponta a ponta, sem tela, com os dados de\n"
        "              demonstração, e grava em PASTA uma imagem de cada tela e o relatório\n"
        "              de fechamento em PDF.\n"
        "A senha vem de PGPASSWORD ou ~/.pgpass, nunca da linha de comando.\n");
}

HostOptionsResult parseHostOptions(const QStringList &args, QString (*env)(const char *))
{
    HostOptions o;
    QString portText;
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i];
        QString value;
        bool hasValue = false;
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        const auto takesValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= args.size())
                return false;
            value = args[++i];
            return true;
        };
        const auto fail = [](const QString &msg) { return HostOptionsResult{std::nullopt, msg}; };

        if (name == QLatin1String("--non-modal") && !hasValue) {
            o.modal = false;
        } else if ((name == QLatin1String("--help") || name == QLatin1String("-h")) && !hasValue) {
            o.help = true;
        } else if (name == QLatin1String("--host") || name == QLatin1String("--port")
                   || name == QLatin1String("--dbname") || name == QLatin1String("--user")
                   || name == QLatin1String("--language") || name == QLatin1String("--company")
                   || name == QLatin1String("--library") || name == QLatin1String("--tour")) {
            if (!takesValue() || value.isEmpty())
                return fail(QCoreApplication::translate("erp-host", "a opção %1 precisa de um valor").arg(name));
            if (name == QLatin1String("--host"))
                o.host = value;
            else if (name == QLatin1String("--port"))
                portText = value;
            else if (name == QLatin1String("--dbname"))
                o.dbname = value;
            else if (name == QLatin1String("--user"))
                o.user = value;
            else if (name == QLatin1String("--library"))
                o.library = value;
            else if (name == QLatin1String("--tour"))
                o.tour = value;
            else if (name == QLatin1String("--language")) {
                if (value != QLatin1String("1") && value != QLatin1String("2") && value != QLatin1String("3"))
                    return fail(QCoreApplication::translate("erp-host", "--language deve ser 1, 2 ou 3, não \"%1\"")
                                    .arg(value));
                o.language = value.toInt();
            } else if (!positiveNumber(value, o.company)) {
                return fail(QCoreApplication::translate("erp-host",
                                                        "--company deve ser um código de empresa positivo, não \"%1\"")
                                .arg(value));
            }
        } else {
            return fail(QCoreApplication::translate("erp-host", "opção desconhecida: %1").arg(args[i]));
        }
    }

    if (o.host.isEmpty())
        o.host = env("PGHOST");
    if (o.host.isEmpty())
        o.host = QStringLiteral(ERP_DEFAULT_PGHOST);
    if (portText.isEmpty())
        portText = env("PGPORT");
    if (portText.isEmpty())
        o.port = ERP_DEFAULT_PGPORT;
    else if (!positiveNumber(portText, o.port) || o.port > 65535)
        return {std::nullopt, QCoreApplication::translate("erp-host", "porta inválida: \"%1\"").arg(portText)};
    if (o.dbname.isEmpty())
        o.dbname = env("PGDATABASE");
    if (o.dbname.isEmpty())
        o.dbname = QStringLiteral(ERP_DEFAULT_PGDATABASE);
    if (o.user.isEmpty())
        o.user = env("PGUSER");
    if (o.user.isEmpty())
        o.user = QStringLiteral(ERP_DEFAULT_PGUSER);
    return {o, {}};
}
