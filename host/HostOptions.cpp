/*
 * Turns the host's arguments into HostOptions, stopping at the first unknown option, missing value
 * or out-of-range value with one translated line. An argument starting with "--" that contains "="
 * carries its own value; otherwise a value-taking option consumes the next argument. The port is
 * checked only after the loop, so the last --port given is the one checked, and a statement
 * timeout not given falls back to ERP_STATEMENT_TIMEOUT read through the caller's env function.
 * Messages use the "erp-host" context so the installed catalog translates them.
 */
#include "HostOptions.h"

#include <QCoreApplication>

namespace {

// "0", "-5" and "abc" all fail; out is written only on success.
bool positiveNumber(const QString &text, int &out)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n <= 0)
        return false;
    out = n;
    return true;
}

// Seconds from 0 (no limit) to a day, as the module reads them.
bool statementSeconds(const QString &text)
{
    bool ok = false;
    // Surrounding spaces are allowed and fractions pass: " 1.5 " and "86400" are accepted,
    // "86400.5" and "-1" are not.
    const double seconds = text.trimmed().toDouble(&ok);
    return ok && seconds >= 0 && seconds <= 24 * 3600;
}

QString badStatementTimeout(const QString &name, const QString &value)
{
    return QCoreApplication::translate("erp-host",
                                       "%1 deve ser um número de segundos de 0 a 86400 (0: sem limite), não \"%2\"")
        .arg(name, value);
}

} // namespace

QString hostUsage()
{
    return QCoreApplication::translate(
        "erp-host",
        "uso: erp-host [--host H] [--port N] [--dbname D] [--user PAPEL]\n"
        "              [--statement-timeout SEGUNDOS] [--language 1|2|3] [--company N]\n"
        "              [--non-modal] [--library CAMINHO] [--tour PASTA]\n"
        "--statement-timeout SEGUNDOS: espera máxima por um comando (padrão:\n"
        "              ERP_STATEMENT_TIMEOUT, senão 60; 0: sem limite).\n"
        "--tour PASTA: percorre a solicitação de ponta a ponta, sem tela, com os dados de\n"
        "              demonstração, e grava em PASTA uma imagem de cada tela e o relatório\n"
        "              de fechamento em PDF.\n"
        "Sem --host, --port, --dbname ou --user valem PGHOST, PGPORT, PGDATABASE, PGUSER,\n"
        "PGSERVICE e os padrões do libpq. A senha vem de PGPASSWORD ou ~/.pgpass, nunca\n"
        "da linha de comando.\n");
}

HostOptionsResult parseHostOptions(const QStringList &args, QString (*env)(const char *))
{
    HostOptions o;
    QString portText;
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i];
        QString value;
        bool hasValue = false;
        // eq > 0 keeps an argument like "=x" whole. "--port=5433" becomes name "--port" with value
        // "5433"; "--user=" has an empty value, which is refused below.
        if (const qsizetype eq = name.indexOf(QLatin1Char('=')); name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        // Advances i past the consumed argument so it is not read again as an option; "--host
        // --port" therefore sets the host to "--port".
        const auto takesValue = [&]() -> bool {
            if (hasValue)
                return true;
            if (i + 1 >= args.size())
                return false;
            value = args[++i];
            return true;
        };
        const auto fail = [](const QString &msg) { return HostOptionsResult{std::nullopt, msg}; };

        // "--non-modal=x" has a value, fails this test and ends as an unknown option.
        if (name == QLatin1String("--non-modal") && !hasValue) {
            o.modal = false;
        } else if ((name == QLatin1String("--help") || name == QLatin1String("-h")) && !hasValue) {
            o.help = true;
        } else if (name == QLatin1String("--host") || name == QLatin1String("--port")
                   || name == QLatin1String("--dbname") || name == QLatin1String("--user")
                   || name == QLatin1String("--language") || name == QLatin1String("--company")
                   || name == QLatin1String("--library") || name == QLatin1String("--tour")
                   || name == QLatin1String("--statement-timeout")) {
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
            else if (name == QLatin1String("--statement-timeout")) {
                if (!statementSeconds(value))
                    return fail(badStatementTimeout(name, value));
                o.statementTimeout = value.trimmed();
            } else if (name == QLatin1String("--language")) {
                // Compared as text, so "02" or " 2" is refused even though it would convert to 2.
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
            // The argument is reported whole, with any "=value" it carried.
            return fail(QCoreApplication::translate("erp-host", "opção desconhecida: %1").arg(args[i]));
        }
    }

    // An empty portText leaves port at 0, the client library's choice; "0" fails positiveNumber
    // and "70000" fails the upper bound.
    if (!portText.isEmpty() && (!positiveNumber(portText, o.port) || o.port > 65535))
        return {std::nullopt, QCoreApplication::translate("erp-host", "porta inválida: \"%1\"").arg(portText)};
    // The command line wins over the environment; the variable's value is checked the same way,
    // and an empty or unset one leaves the timeout empty.
    if (o.statementTimeout.isEmpty()) {
        const QString fromEnv = env("ERP_STATEMENT_TIMEOUT");
        if (!fromEnv.isEmpty() && !statementSeconds(fromEnv))
            return {std::nullopt, badStatementTimeout(QStringLiteral("ERP_STATEMENT_TIMEOUT"), fromEnv)};
        o.statementTimeout = fromEnv.trimmed();
    }
    return {o, {}};
}
