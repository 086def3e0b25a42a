#pragma once
// What a person can do in a window, read from the window's own widgets: each
// visible, enabled button, each item of its pop-up menus and their
// shortcuts, the keys and the double click of its grids, and each entry,
// radio button and check box (typed into, or clicked, and left). A control
// added to a screen later is among them without a word here.
//
// And someone at the screen who answers whatever a window asks while an
// action runs (a message, a lookup, a file to attach, a window opened from
// the one under test), noting what the person was shown.

#include "Pessoa.h"

#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QTableView;
class QWidget;

namespace pessoa {

struct Acao {
    enum Tipo { Clique, Marca, Digita, Pesquisa, ItemDeMenu, Atalho, Tecla, DuploClique };
    Tipo tipo = Clique;
    // The control: its object name (or its class) and which of the window's
    // controls of that name it is, in the order of the widget tree.
    QString alvo;
    int ordem = 0;
    // Digita: what is typed. ItemDeMenu: the item's object name (or text).
    QString texto;
    // Atalho, Tecla: the key pressed.
    QKeyCombination tecla;
    QString descricao() const;
};

// Chooses the row of a grid an action works on (the record of the state
// under test); -1 for none.
using LinhaDaGrade = std::function<int(QTableView *grade)>;

// Every action a person can reach in the window, among the controls inside
// `area` (the whole window when null). Grid actions work on the row
// `linha` chooses.
QList<Acao> acoesDe(QWidget *janela, QWidget *area, const LinhaDaGrade &linha);

// Does it as a person would: a click, a key, a right click and a click on
// the menu item, typing and leaving with Tab. False (with the reason) when
// the control is not on the screen as it was when the list was read.
bool executa(QWidget *janela, const Acao &acao, const LinhaDaGrade &linha, QString *porque = nullptr);

// The name of a control as acoesDe() gives it.
QString nomeDoControle(const QWidget *w);

// Texts a person must never read: the database's own error text.
bool textoInterno(const QString &texto);

// Answers every modal window and pop-up that no ordered step of `janelas`
// is for: a message with its preferred button ("Sim", else "OK"), the error
// dialog with its OK, a lookup with its first row, the file dialog with
// `arquivo`, a screen opened from the one under test with "Sair", any other
// window with its cancel. Before answering, `aoEsperar` runs (the window
// waits for the person: e.g. look at the module's session from another
// connection).
class Atendente {
public:
    Atendente(Janelas &janelas, QString arquivo);

    // "Sim" by default; a close that "Sim" cannot end is tried with "Não".
    QString resposta = QStringLiteral("Sim");
    std::function<void(QWidget *)> aoEsperar;

    // What the person was shown: message texts, error dialog texts.
    QStringList mostradas;
    // Messages with the database's own error text.
    QStringList internas;
    // The windows that opened, by name (object name or message text).
    QStringList janelas;

private:
    void atende(QWidget *w);
    QString m_arquivo;
};

// Closes the window as a person does: its "Sair" (else Escape), every
// question answered with the atendente's preferred answer; if it stays
// open, once more answering "Não"; a window that still stays is ended.
// False when it had to be ended.
bool fecha(QWidget *janela, Atendente &atendente);

} // namespace pessoa
