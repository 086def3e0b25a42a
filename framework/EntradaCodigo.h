#pragma once
// The code entries of the detail forms: an edit bound to a code field with
// its lookup button beside it, a label that names it, and what a refused
// entry and a lookup's choice do.

#include "platform/ui/MessageBox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

class QLabel;
class QWidget;

namespace db {
class Query;
class ReadAhead;
} // namespace db
namespace ui {
class DataSource;
class DBEdit;
class SpeedButton;
} // namespace ui

namespace framework {

struct EntradaCodigo {
    ui::DBEdit *edit = nullptr;
    ui::SpeedButton *botao = nullptr;
};

// The edit named `nome`, bound to `campo` of `fonte` and wide enough for a
// code of `digitos` digits in its font, and its lookup button named
// `nomeBotao`, both children of `pai`.
EntradaCodigo criaEntradaCodigo(QWidget *pai, ui::DataSource *fonte, const QString &nome, const QString &campo,
                                const QString &nomeBotao, int digitos);

// A label of a form; its text comes with the form's translation.
QLabel *rotulo(QWidget *pai);

// The exit check of a code entry that names its code: the name of the
// code in `campo` is read from `tabela` (`colunaNome` where `colunaChave`
// is the code, and `condicao` when given) into `campoNome`; a code no row
// names is refused with `mensagem`. An empty code empties the name when
// `limpaVazio`; a code of 0 is left alone.
struct ChecagemCodigo {
    QString campo;
    QString campoNome;
    QString tabela;
    QString colunaNome;
    QString colunaChave;
    QString condicao;
    QString mensagem;
    bool limpaVazio = true;
};

// Runs the check of the entry `entrada` on the record `registro`; the name
// is written only while the record is being changed.
void confereCodigo(db::Query &registro, QWidget *entrada, const ChecagemCodigo &checagem);
// The read the check makes for the record as it stands, read ahead.
void leAntes(db::ReadAhead &adiante, const db::Query &registro, const ChecagemCodigo &checagem);

// The exit check of a code entry that a statement of its own admits: the
// statement `consulta` runs with the typed code in `parametroCodigo` and
// the record's fields in `parametros` (parameter, field). No row refuses
// the code with `mensagem` as `tipo`, emptying `campoNome` first when
// `limpaRecusado`; a row whose `colunaAtivo` is 0 refuses it with
// `mensagemInativo`. The name in `campoNome` then comes from the row's
// `colunaNome`, or, when `tabela` is given, from `colunaNome` of `tabela`
// where `colunaChave` is the code. An empty entry empties the name when
// `limpaVazio`.
struct ChecagemConsulta {
    QStringList consulta{};
    QString parametroCodigo{};
    QList<std::pair<QString, QString>> parametros{};
    QString mensagem{};
    ui::MsgType tipo = ui::MsgType::Warning;
    bool limpaRecusado = false;
    QString colunaAtivo{};
    QString mensagemInativo{};
    QString campoNome{};
    QString colunaNome{};
    QString tabela{};
    QString colunaChave{};
    bool limpaVazio = true;
};

void confereCodigo(db::Query &registro, ui::DBEdit *entrada, const ChecagemConsulta &checagem);
// The reads the check makes for `codigo` on `registro`, read ahead.
void leAntes(db::ReadAhead &adiante, db::Query &registro, qint64 codigo, const ChecagemConsulta &checagem);

// A typed code as an integer; db::Error with a clear message when the text
// is not a whole number.
qint64 codigoDigitado(const QString &texto);

// Refuses what a person typed: the message, the focus back on the entry
// (when there is one), then Abort.
[[noreturn]] void recusaEntrada(QWidget *entrada, const QString &aviso, ui::MsgType tipo);

// A lookup's choice: nothing when nothing was chosen or `registro` is not
// being changed; else the code goes to the entry's field and the entry's
// own exit check `saida` runs, as when the person leaves the entry.
void aplicaPesquisa(db::Query *registro, const ui::DBEdit *entrada, const QVariant &codigo,
                    const std::function<void()> &saida);

} // namespace framework
