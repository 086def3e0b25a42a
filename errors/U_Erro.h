#pragma once
// The error dialog: every error that reaches the event loop inside the module
// ends in Translate. The database turns the raw error text into the message
// the user reads; the raw text is kept so that both can be copied for
// support. Errors of the on-line accounting (a primary message starting with
// "CTB_ONLINE") show the list of accounting inconsistencies instead.

#include <QDialog>
#include <exception>

class QAction;
class QMenu;
class QPlainTextEdit;
namespace ui {
class SpeedButton;
}

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    QWidget *Image1;       // the background
    QWidget *Image2;       // the warning picture
    QPlainTextEdit *Memo1; // the message shown
    ui::SpeedButton *SpeedButton1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

    // The raw text of the last error shown (with the server's own text
    // when the program told it in its words).
    QString sMensagemTecnica;

    // The application's exception handler. Abort is silent.
    void Translate(const std::exception &e);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    // What "Copiar informações técnicas" puts on the clipboard.
    QString informacoesTecnicas() const;

    // The server's message for a raw error text; the raw text when the
    // question itself fails.
    static QString mensagemErro(const QString &raw);

    // A message as a person reads it: without the severity word the server
    // starts it with ("ERROR:") and without the technical lines below it
    // (the statement's line and caret, DETAIL, HINT, QUERY, CONTEXT and the
    // like), which stay in the technical text.
    static QString semDetalheTecnico(const QString &mensagem);

    // The error comes from the on-line accounting: its primary message
    // starts with the marker (after the severity and an error code).
    static bool ehContabilizacao(const QString &raw);

    // The raw text of an error as the server or the program wrote it.
    static QString textoDoErro(const std::exception &e);
    // The raw text with, when the program told the error in its own words,
    // the server's text below it.
    static QString textoTecnico(const std::exception &e, const QString &raw);

private:
    // traduz: the server's translation of messages is asked (not while the
    // connection is lost, which would try to connect again first).
    void mostraMensagem(const QString &raw, const QString &tecnica, bool traduz = true);
    void trataContabilizacao();
    void setMensagem(const QString &text);
    // The window's size for the message now in the memo.
    void ajustaAoTexto();
};

extern TF_Erro *F_Erro;
