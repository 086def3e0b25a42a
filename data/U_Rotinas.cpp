/*
 * Implements the shared routines the screens call. Look-ups of the company, the user,
 * configuration columns and sequences each run on a short-lived query. A recursive switch turns a
 * form's controls between editable and read-only, another check says whether the current record
 * holds unsaved changes, and the session rows left by the host are read and then cleared.
 * Identifiers the callers pass go through checkName before they reach statement text, while values
 * are bound. The user name and configuration columns are cached per connection through
 * data::Sessao, so repeated calls in one session do not query again.
 */
#include "U_Rotinas.h"

#include "RotinasSql.h"
#include "Sessao.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/TempQuery.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <stdexcept>

namespace {

// Plain or schema-qualified identifiers ("VELTA_FIS.EMPRESA", "Razao_social"):
// the only names the routines place into statement text.
void checkName(const QString &name)
{
    // Accepts dotted names whose parts start with a letter or underscore: "VELTA_FIS.EMPRESA"
    // passes, while "EMPRESA X" and "A..B" throw db::Error.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)*$"));
    if (!re.match(name).hasMatch())
        throw db::Error(QStringLiteral("Nome inválido: \"%1\"").arg(name));
}

// The letters a to z in upper case; every other character as it is.
QString upperAscii(QString s)
{
    // Only ASCII letters change, so "ação" becomes "AçãO", whereas QString::toUpper would also
    // convert the accented letters.
    for (QChar &c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return s;
}

} // namespace

QString RetornaNomeEmpresa(double codigo_empresa)
{
    // A zero or negative code stands for all companies and never reaches the server.
    if (codigo_empresa <= 0)
        return QStringLiteral("<Todas>");
    db::TempQuery q;
    q->setSql(rotinas_sql::nomeEmpresa());
    q->paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q->open();
    // An unknown code gives an empty name, not an error.
    if (q->isEmpty())
        return QString();
    return upperAscii(q->fieldByName(QStringLiteral("NOME")).asString());
}

QImage RetornaLogotipoEmpresa()
{
    // An exception from the query gives a null QImage. So do no row, a null column, or bytes that
    // QImage cannot decode.
    try {
        db::TempQuery q;
        q->setSql(rotinas_sql::logotipoEmpresa());
        q->open();
        if (q->isEmpty())
            return QImage();
        const db::Field &logo = q->fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull())
            return QImage();
        return QImage::fromData(logo.asBytes());
    } catch (...) {
        return QImage();
    }
}

QString RetornaUsuario()
{
    // The session's user does not change while it lasts.
    return data::Sessao::lembra(QStringLiteral("USER"),
                                [] {
                                    db::TempQuery q;
                                    q->setSql(rotinas_sql::usuario());
                                    q->open();
                                    // If this throws, Sessao keeps nothing and the next call asks
                                    // the server again.
                                    return q->fieldByName(QStringLiteral("USER")).value();
                                })
        .toString();
}

void preparaBuscaValor(db::Query &q, const QString &tabela, const QString &campo, const QString &campoChave,
                       const QString &condicaoExtra, const QVariant &valorChave)
{
    checkName(tabela);
    checkName(campo);
    checkName(campoChave);
    q.setSql(rotinas_sql::buscaValor(tabela, campo, campoChave, condicaoExtra));
    // The key is always bound as text, whatever its type: 42 is sent as "42".
    q.paramByName(QStringLiteral("1")).setAsString(valorChave.toString());
}

QVariant BuscaValor(const QString &tabela, const QString &campo, const QString &campoChave,
                    const QString &condicaoExtra, const QVariant &valorChave)
{
    db::TempQuery q;
    preparaBuscaValor(*q, tabela, campo, campoChave, condicaoExtra, valorChave);
    q->open();
    // No matching row gives a null QVariant; when there are several rows, the first one's value is
    // returned.
    if (q->isEmpty())
        return QVariant();
    q->first();
    return q->field(0).value();
}

QVariant LeConfiguracao(const QString &coluna)
{
    // The check comes before the cache key is built, so an invalid name throws and is never
    // cached.
    checkName(coluna);
    // The configuration row is read once a session, a column at a time.
    return data::Sessao::lembra(QStringLiteral("CONFIG_VELTA.") + coluna.toUpper(), [&coluna] {
        db::TempQuery q;
        q->setSql(rotinas_sql::configuracao(coluna));
        q->open();
        if (q->isEmpty())
            return QVariant();
        q->first();
        return q->fieldByName(coluna).value();
    });
}

QVariant RetornaEmpresaAtual()
{
    db::TempQuery q;
    q->setSql(rotinas_sql::empresaAtual());
    q->open();
    return QVariant(int(q->fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

double ProximoSequencial(const QString &sequencia)
{
    const QString nome = sequencia.trimmed();
    // Any failure, an invalid name included, turns into the same "não existe" error, so the caller
    // sees one message whatever went wrong.
    try {
        checkName(nome);
        db::TempQuery q;
        q->setSql(rotinas_sql::proximoSequencial(nome));
        q->open();
        return q->fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (...) {
        throw db::Error(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

// ---------------------------------------------------------------------------
// HabilitaControles

namespace {

enum class Effect { ReadOnly, Enabled, Unchanged };

// Controls whose inner parts (the line edit of a combo box or a date entry,
// the viewport and scroll bars of a grid) are not separate controls.
bool isCompound(const QWidget *w)
{
    // Recursion stops at these types, so their inner widgets are neither visited nor switched
    // themselves.
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QCalendarWidget *>(w);
}

Effect effectOf(const QWidget *w)
{
    // A dynamic property "habilitaControles" overrides the choice by type: "readOnly" or "enabled"
    // selects that effect, and any other value leaves the widget alone.
    const QVariant declared = w->property("habilitaControles");
    if (declared.isValid()) {
        const QString d = declared.toString();
        if (d == QLatin1String("readOnly"))
            return Effect::ReadOnly;
        if (d == QLatin1String("enabled"))
            return Effect::Enabled;
        return Effect::Unchanged;
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->inputMask().isEmpty() ? Effect::ReadOnly : Effect::Enabled; // masked edits
    if (qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return Effect::Enabled; // memos
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QDateTimeEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w))
        return Effect::Enabled; // buttons, check boxes, radio buttons, date entries, lookup combos, grids
    // Spin boxes other than date entries land here unless the property says otherwise, and so do
    // containers, which are only recursed into.
    return Effect::Unchanged;
}

} // namespace

void HabilitaControles(QWidget *container, bool habilita)
{
    if (!container)
        return;
    // Only direct children are in the list; grandchildren are reached through the recursion, depth
    // first, before the child's own effect is applied.
    const QObjectList children = container->children();
    for (QObject *o : children) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        if (!isCompound(w))
            HabilitaControles(w, habilita);
        switch (effectOf(w)) {
        case Effect::ReadOnly: // line edits, memos and spin boxes all have this property
            // Set through the property system, so any widget that declares readOnly takes it; on a
            // widget without that property, setProperty adds a dynamic property instead.
            w->setProperty("readOnly", !habilita);
            break;
        case Effect::Enabled: w->setEnabled(habilita); break;
        case Effect::Unchanged: break;
        }
    }
}

// ---------------------------------------------------------------------------

QDateTime DataHoraServidor()
{
    db::TempQuery q;
    q->setSql(rotinas_sql::dataHoraServidor());
    q->open();
    return q->fieldByName(QStringLiteral("Data")).asDateTime();
}

bool RegistroAlterado(const db::Query *query)
{
    // A missing, closed or browsing query counts as unchanged.
    if (!query || !query->isActive())
        return false;
    if (!query->isEditing())
        return false;
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::Field &f = query->field(i);
        // Blob fields are judged by their modified flag alone.
        if (f.isBlob()) {
            if (f.modified())
                return true;
        } else if (query->state() == db::State::Edit) {
            // In edit mode a field counts as changed when its values differ as text, so the
            // integer 1 and the string "1" are equal.
            if (f.newValue().toString() != f.oldValue().toString())
                return true;
        } else if (!f.isNull()) {
            return true;
        }
    }
    return false;
}

QString CarregaParametrosSessao()
{
    // Rows arrive in n_value order with the *BDE* prefix removed: a row *BDE*HOST holding db1
    // gives "HOST=db1".
    db::TempQuery q(QStringLiteral("data_base"));
    q->setSql(rotinas_sql::parametrosSessao());
    q->open();
    QStringList lines;
    for (q->first(); !q->eof(); q->next()) {
        QString name = q->fieldByName(QStringLiteral("name")).asString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << name + QLatin1Char('=') + q->fieldByName(QStringLiteral("c_value")).asString();
    }
    // The query is closed before it is reused for the delete, so the rows are read once and then
    // removed, and a second call returns an empty string.
    q->close();
    q->setSql(rotinas_sql::apagaParametrosSessao());
    q->execSql();
    // Lines are joined with CRLF, with no separator after the last one.
    return lines.join(QStringLiteral("\r\n"));
}

QVariant Escolhe(const QVariant &condicao, const QVariant &a, const QVariant &b)
{
    bool value = false;
    // Strings are read as numbers first, then as true or false in any letter case: " 0 " is false,
    // "2.5" is true, and "Sim" throws std::invalid_argument.
    switch (condicao.typeId()) {
    case QMetaType::Bool: value = condicao.toBool(); break;
    case QMetaType::QString: {
        const QString s = condicao.toString().trimmed();
        bool isNumber = false;
        const double d = s.toDouble(&isNumber);
        if (isNumber)
            value = d != 0;
        else if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            value = true;
        else if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            value = false;
        else
            throw std::invalid_argument("Não é possível converter \"" + s.toStdString() + "\" em valor lógico");
        break;
    }
    default:
        // Any other type must convert to double: an int 0 picks b and 3 picks a, while a null or
        // non-convertible value throws.
        if (condicao.isNull() || !condicao.canConvert<double>())
            throw std::invalid_argument("Não é possível converter um valor nulo em valor lógico");
        value = condicao.toDouble() != 0;
        break;
    }
    return value ? a : b;
}

void preparaMaterialBloqueado(db::Query &q, double codigo_material)
{
    q.setSql(rotinas_sql::materialBloqueado());
    q.paramByName(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(codigo_material);
}

bool MaterialBloqueado(double codigo_material)
{
    db::TempQuery q;
    preparaMaterialBloqueado(*q, codigo_material);
    q->open();
    // A material with no row at all counts as not blocked.
    if (q->isEmpty())
        return false;
    q->first();
    // Only the type "B" counts as blocked.
    return q->fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("B");
}
