#pragma once
// Requests in every situation, each loose and each alone in a batch, plus a
// batch holding all of them, an empty batch and batches closed by one or both
// closing columns; all in company 1 on dates of 2001, away from the demo data.
// The expected situation flags are written out per request, so the list's
// flags and counts are checked against values the test works out itself.

#include "TestDb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace lista {

enum Sit { Ag, Apr, Rep, EmC, Comp, Baix, NSit };

struct Caso {
    const char *nome;
    const char *aprovado; // nullptr = NULL
    bool dataAprovacao;
    int processo; // 0 = NULL
    int ordem;    // -1 = NULL
    bool baixada;
    std::array<int, NSit> avulsa;  // flags of the loose row, write-offs not in use
    std::array<int, NSit> avulsaB; // the same, write-offs in use
    std::array<int, NSit> lote;    // batch rules, write-offs not in use
    std::array<int, NSit> loteB;   // batch rules, write-offs in use
};

//                      Ag Apr Rep EmC Comp Baix
inline const std::vector<Caso> &casos()
{
    static const std::vector<Caso> c{
        {"aguardando",
         "P",
         false,
         0,
         0,
         false,
         {1, 0, 0, 0, 0, 0},
         {1, 0, 0, 0, 0, 0},
         {1, 0, 0, 0, 0, 0},
         {1, 0, 0, 0, 0, 0}},
        {"aguardando com data",
         "P",
         true,
         0,
         0,
         false,
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         {1, 0, 0, 0, 0, 0},
         {1, 0, 0, 0, 0, 0}},
        {"aprovada",
         "S",
         true,
         0,
         0,
         false,
         {0, 1, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0}},
        {"aprovada sem data",
         "S",
         false,
         0,
         0,
         false,
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0}},
        {"em compras",
         "S",
         true,
         7,
         0,
         false,
         {0, 0, 0, 1, 0, 0},
         {0, 0, 0, 1, 0, 0},
         {0, 0, 0, 1, 0, 0},
         {0, 0, 0, 1, 0, 0}},
        {"reprovada",
         "N",
         false,
         0,
         0,
         false,
         {0, 0, 1, 0, 0, 0},
         {0, 0, 1, 0, 0, 0},
         {0, 0, 1, 0, 0, 0},
         {0, 0, 1, 0, 0, 0}},
        {"reprovada com processo",
         "N",
         false,
         7,
         0,
         false,
         {0, 0, 1, 1, 0, 0},
         {0, 0, 1, 1, 0, 0},
         {0, 0, 1, 0, 0, 0},
         {0, 0, 1, 0, 0, 0}},
        {"comprada",
         "S",
         true,
         7,
         55,
         false,
         {0, 0, 0, 0, 1, 0},
         {0, 0, 0, 0, 1, 0},
         {0, 0, 0, 0, 1, 0},
         {0, 0, 0, 0, 1, 0}},
        {"incompleta com processo",
         nullptr,
         false,
         7,
         0,
         false,
         {0, 0, 0, 1, 0, 0},
         {0, 0, 0, 1, 0, 0},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {"incompleta",
         nullptr,
         false,
         0,
         0,
         false,
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {"aguardando baixada",
         "P",
         false,
         0,
         0,
         true,
         {1, 0, 0, 0, 0, 0},
         {1, 0, 0, 0, 0, 1},
         {1, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 1}},
        {"reprovada baixada",
         "N",
         false,
         0,
         0,
         true,
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 1},
         {0, 0, 1, 0, 0, 0},
         {0, 0, 0, 0, 0, 1}},
        {"comprada baixada",
         "S",
         true,
         7,
         55,
         true,
         {0, 0, 0, 0, 1, 0},
         {0, 0, 0, 0, 1, 1},
         {0, 0, 0, 0, 1, 0},
         {0, 0, 0, 0, 0, 1}},
        {"em compras baixada",
         "S",
         true,
         7,
         0,
         true,
         {0, 0, 0, 1, 0, 0},
         {0, 0, 0, 1, 0, 1},
         {0, 0, 0, 1, 0, 0},
         {0, 0, 0, 0, 0, 1}},
        // No purchase order read as NULL: not "= 0", so not in purchasing.
        {"processo sem ordem nula",
         "S",
         true,
         7,
         -1,
         false,
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0}},
        {"aprovada sem ordem nula",
         "S",
         true,
         0,
         -1,
         false,
         {0, 1, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0}},
    };
    return c;
}

// Keys: loose request i has id_solicitacao_compra 910000 + i; batch of
// request i alone has id 91000 + i.
constexpr int idAvulsa = 910000;
constexpr int idLoteUnico = 91000;
constexpr int idLoteTodos = 92000;   // every case in one batch
constexpr int idLoteVazio = 92001;   // no requests
constexpr int idLoteFechado = 92002; // both closing columns set, no requests
constexpr int idLoteMeio = 92003;    // only the closing user set, no requests
inline QDate dia() { return {2001, 3, 15}; }

inline QString lit(const char *s) { return s ? QStringLiteral("'%1'").arg(QLatin1String(s)) : QStringLiteral("NULL"); }

inline QString insereSolicitacao(int id, int numero, const Caso &c, const QString &lote, const QString &origem,
                                 const QString &data, int material)
{
    return QStringLiteral(
               "INSERT INTO velta_mat.solicitacao_compra (id_solicitacao_compra, ano_solicitacao, numero_solicitacao,"
               " codigo_empresa, data, codigo_material, quantidade, tipo, origem, id_solicitacao_lote, "
               "codigo_funcionario,"
               " codigo_almoxarifado, aprovado, data_aprovacao, numero_processo, ordem_compra, data_baixa)"
               " VALUES (%1, 2001, %2, 1, %3, %4, 1, 1, '%5', %6, 1, 1, %7, %8, %9, %10, %11);")
        .arg(id)
        .arg(numero)
        .arg(data)
        .arg(material)
        .arg(origem, lote, lit(c.aprovado),
             c.dataAprovacao ? QStringLiteral("'2001-03-15 10:00'") : QStringLiteral("NULL"),
             c.processo ? QString::number(c.processo) : QStringLiteral("NULL"))
        .arg(c.ordem < 0 ? QStringLiteral("NULL") : QString::number(c.ordem))
        .arg(c.baixada ? QStringLiteral("'2001-03-16'") : QStringLiteral("NULL"));
}

inline QString insereLote(int id, const QString &descricao, const QString &fechamento = QStringLiteral("NULL, NULL"))
{
    return QStringLiteral(
               "INSERT INTO velta_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao,"
               " descricao, origem, tipo, codigo_almoxarifado, codigo_funcionario, prioridade,"
               " data_fechamento, usuario_fechamento)"
               " VALUES (%1, 1, '2001-03-15', '%2', 'L', 1, 1, 1, 0, %3);")
        .arg(id)
        .arg(descricao, fechamento);
}

inline void carrega(TestDb &t)
{
    QString sql;
    sql += insereLote(idLoteTodos, QStringLiteral("TODOS"));
    sql += insereLote(idLoteVazio, QStringLiteral("VAZIO"));
    sql += insereLote(idLoteFechado, QStringLiteral("FECHADO"), QStringLiteral("'2001-03-20', 'ANA'"));
    sql += insereLote(idLoteMeio, QStringLiteral("MEIO FECHADO"), QStringLiteral("NULL, 'ANA'"));
    const auto &cs = casos();
    for (int i = 0; i < int(cs.size()); ++i) {
        const QString data = QStringLiteral("'2001-03-15 08:00'");
        sql += insereSolicitacao(idAvulsa + i, 910000 + i, cs[i], QStringLiteral("NULL"),
                                 i % 2 ? QStringLiteral("C") : QStringLiteral("P"), data, 1001);
        sql += insereLote(idLoteUnico + i, QString::fromLatin1(cs[i].nome).toUpper());
        sql += insereSolicitacao(idAvulsa + 100 + i, 920000 + i, cs[i], QString::number(idLoteUnico + i),
                                 QStringLiteral("L"), data, 1001);
        sql += insereSolicitacao(idAvulsa + 200 + i, 930000 + i, cs[i], QString::number(idLoteTodos),
                                 QStringLiteral("L"), data, i % 2 ? 1002 : 1003);
    }
    t.exec(sql);
}

} // namespace lista
