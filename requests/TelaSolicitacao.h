#pragma once
// What the material and account rules of the request screen read from, and
// do on, the screen: the request it edits, its code entries and their exit
// checks, and the stock panel. The screen implements it; the batch detail
// sees the same screen through batches::DetalheSolicitacaoLote.

#include "batches/DetalheSolicitacaoLote.h"

#include <QVariant>

class QWidget;
namespace db {
class Field;
class Query;
} // namespace db
namespace ui {
class DBEdit;
}

namespace requests {

class TelaSolicitacao : public batches::DetalheSolicitacaoLote {
public:
    enum class Codigo {
        Almoxarifado, // DBEdit13
        Material,     // DBEdit2
        Conta,        // DBEdit14
        ObjetoCusto,  // DBEdit12
    };

    // The request being changed: the caller's query.
    virtual db::Query &solicitacao() const = 0;
    // A code entry: its text is what the person typed, a refusal puts the
    // focus back on it.
    virtual ui::DBEdit *entrada(Codigo codigo) const = 0;
    // The type's radio group and the delivery-forecast entry.
    virtual QWidget *tipo() const = 0;
    virtual QWidget *previsaoEntrega() const = 0;
    // The cost object open to the person (lookup enabled, entry writable)
    // or taken from the account.
    virtual void liberaObjetoCusto(bool livre) = 0;
    // The exit check of the cost-object entry (DBEdit12Exit).
    virtual void saiObjetoCusto() = 0;
    // The stock and consumption panel of a material.
    virtual void AtualizaEstoqueConsumo(double codigo_material) = 0;

    // A column of the request.
    db::Field &campo(const char *nome) const;
    // Sets a column while the request is being edited or inserted.
    void atribui(const char *nome, const QVariant &valor) const;
    // TIPO 1: stock; TIPO 2: direct application.
    bool tipoEstoque() const;
    bool tipoAplicacaoDireta() const;
};

} // namespace requests
