#pragma once
// The error dialog: every error that reaches the event loop inside the module
// ends in Translate, which asks the database for the message to show.

#include <QDialog>
#include <exception>

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    // Shows the error's message as the database translates it (the raw text
    // when the translation cannot be read). Abort is silent.
    void Translate(const std::exception &e);

    // The server's message for a raw error text; the raw text when the
    // question itself fails.
    static QString mensagemErro(const QString &raw);
};

extern TF_Erro *F_Erro;
