#pragma once
// A person at the screens, for tests: clicks the real widgets with the mouse,
// types into the control that has the focus without leaving it, presses keys
// where the focus is (so shortcuts fire as they do for a person), and deals
// with the windows a screen opens modally as soon as they show, while the
// code that opened them is still waiting for the answer, so that a step can
// leave a message on the screen, look at the database from another
// connection, and answer it afterwards.
//
// Nothing here waits for a fixed time: a step runs when its window has
// shown, and espera() re-checks its condition each time the event loop has
// handled what was pending.

#include <QKeyCombination>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAbstractItemView;
class QMessageBox;

namespace pessoa {

// --- Finding what is on the screen ---------------------------------------------

// The visible top-level window with that object name, or null.
QWidget *janela(const QString &nome);
// The control of the window with that object name, or null.
QWidget *controle(QWidget *janela, const QString &nome);
// The message box on the screen, or null.
QMessageBox *mensagem();
// The text of a message box and the captions of its buttons.
QString textoDe(QMessageBox *caixa);

// What a person cannot read whole in the window as it is drawn: each
// visible label, button, check box, group title or column title whose text
// does not fit the room it has ("objectName: text"). Empty when every text
// can be read.
QStringList textosCortados(QWidget *janela);

// --- Acting -------------------------------------------------------------------

// A left click at the centre of the widget, as the mouse gives it. False, and
// the test failed, when the widget cannot be clicked (hidden, disabled).
bool clica(QWidget *w);
// A click (or a double click) on the cell of a grid's view.
bool clicaCelula(QAbstractItemView *view, int linha, int coluna, bool duasVezes = false);
// Clicks into the entry, selects what it shows and types `texto` key by key
// in its place. The focus stays in the entry. False when the entry cannot
// take the focus.
bool digita(QWidget *entrada, const QString &texto);
// Types `texto` where the focus is, key by key (letters outside ASCII as the
// keyboard sends them).
void teclas(QWidget *alvo, const QString &texto);
// Presses a key (with its modifiers) on the control that has the focus in
// the window, so that the window's shortcuts and key handling see it.
void pressiona(QWidget *janela, QKeyCombination tecla);
// Answers a message box with the button whose caption is `botao` (its
// accelerator ignored): a mouse click on it.
bool responde(QMessageBox *caixa, const QString &botao);

// --- Windows that open modally ---------------------------------------------------

// Steps for the modal windows the screens open, taken in the order they were
// given: when a modal window shows that the next step is for, the step runs
// with the window (queued, inside the window's own loop, with the window
// active), and must end its window: a window still open after its step
// fails the test. A modal window that no step is for is recorded and closed
// by the newest Janelas that has ordered steps, so the test goes on. When a
// step leaves the test failed and its window open, every modal window is
// closed, so that the test ends instead of waiting.
class Janelas : public QObject {
public:
    using Passo = std::function<void(QWidget *)>;
    using Qual = std::function<bool(QWidget *)>;

    Janelas();
    ~Janelas() override;
    Janelas(const Janelas &) = delete;
    Janelas &operator=(const Janelas &) = delete;

    // The next step is for the window that `qual` accepts.
    Janelas &quando(Qual qual, Passo passo);
    // ... for the window with that object name (empty: any modal window).
    Janelas &quando(const QString &nome, Passo passo);
    // ... for a message box.
    Janelas &naMensagem(Passo passo);
    // Not a step in the order: `passo` runs for every window `qual` accepts
    // that no ordered step is for (an error dialog, however often it shows).
    Janelas &sempreQue(Qual qual, Passo passo);

    int executados() const { return m_executados; }
    bool todos() const { return m_executados == m_passos.size(); }
    // The modal windows that showed, in order: object name, or the text of
    // a message box.
    const QStringList &vistas() const { return m_vistas; }
    // Those no step was for (they were closed).
    const QStringList &inesperadas() const { return m_inesperadas; }
    // A step left the test failed with its window open, and the windows were
    // closed.
    bool fechouPorFalha() const { return m_fechouPorFalha; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Etapa {
        Qual qual;
        Passo passo;
    };
    struct Pendente {
        QPointer<QWidget> janela;
        Passo passo;
        bool contado;
    };
    // The loop is about to wait: steps whose window now waits for the
    // person run.
    void ocioso();
    bool assume(QWidget *w);
    bool assumeSempre(QWidget *w);
    void agenda(QWidget *w, const Passo &passo, bool contado);
    void executa(QPointer<QWidget> w, const Passo &passo, bool contado);

    QList<Etapa> m_passos;
    QList<Etapa> m_sempre;
    QList<Pendente> m_pendentes;
    int m_proximo = 0;
    int m_executados = 0;
    QStringList m_vistas, m_inesperadas;
    bool m_fechouPorFalha = false;
};

// Closes every modal window on the screen (a message box is answered with
// its escape button).
void fechaJanelasModais();

// Runs the event loop until it has handled everything pending (deferred
// layout, sizing and painting) and is about to wait.
void assenta();

// --- Waiting ----------------------------------------------------------------------

// Runs the event loop until `condicao` holds, checking it each time the loop
// has handled the events pending (a window shown or closed, a row written by
// the screen); never on a fixed period. False when it still does not hold
// after `limiteMs` (a limit against a hung test, not a wait).
bool espera(const std::function<bool()> &condicao, int limiteMs = 120000);

} // namespace pessoa
