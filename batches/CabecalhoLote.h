#pragma once
// Rows read and locked inside a saving transaction.
//
// Saving a batch record and saving a request of the batch both lock the
// batch row first. So a request saved while another user changes the
// header waits for that change and gets the new header, a request never
// enters a batch that another user has just closed, and a record read
// before another user's save is refused instead of silently overwriting it.

#include <QStringList>
#include <QVariant>

#include "platform/db/TempQuery.h"

namespace db {
class Query;
class RowChange;
}

namespace batches {

// One row of a table as stored, locked until the transaction ends.
class LinhaTravada {
public:
    [[noreturn]] static void recusa();

    // `tabela`, `chave` and `colunas` are fixed names of the caller;
    // `colunasDia` are the columns the save statements store as a day.
    LinhaTravada(const QString &tabela, const QStringList &chave, const QVariantList &valoresChave,
                 const QStringList &colunas, const QStringList &colunasDia = {});

    bool existe() const;
    QVariant valor(const QString &coluna) const;
    // Refuses (db::RecordChangedError) a change whose record's values as
    // read differ from the stored row in any of the columns, or whose row
    // is gone.
    void confirmaInalterado(const db::RowChange &alteracao) const;

private:
    QStringList m_colunas;
    QStringList m_colunasDia;
    mutable db::TempQuery m_linha;
};

// The batch row.
class CabecalhoLote {
public:
    // Columns a request takes from its batch.
    static const QStringList &colunasCopiadas();

    explicit CabecalhoLote(const QVariant &id);

    bool existe() const { return m_linha.existe(); }
    // Closed: a closing user or date is stored.
    bool fechado() const;
    QVariant valor(const QString &coluna) const { return m_linha.valor(coluna); }
    // Against the columns the batch record's save writes back.
    void confirmaInalterado(const db::RowChange &alteracao) const { m_linha.confirmaInalterado(alteracao); }
    // Refuses (db::RecordChangedError) when the header a screen shows, the
    // batch record `registro` as it is now, is not the stored one.
    void confirmaCabecalho(const db::Query &registro) const;

private:
    LinhaTravada m_linha;
};

} // namespace batches
