# Purchase-request batches: the batch list, the batch detail screen and the
# batch's closing with its report.
target_sources(erp_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/U_SolicitacaoCompraLote.h ${CMAKE_CURRENT_LIST_DIR}/U_SolicitacaoCompraLote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoresSolicitacao.h ${CMAKE_CURRENT_LIST_DIR}/CoresSolicitacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolicitacoesLoteSql.h ${CMAKE_CURRENT_LIST_DIR}/SolicitacoesLoteSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DetalheSolicitacaoLote.h ${CMAKE_CURRENT_LIST_DIR}/DetalheSolicitacaoLote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_SolicitacaoCompraLoteDetalhe.h ${CMAKE_CURRENT_LIST_DIR}/U_SolicitacaoCompraLoteDetalhe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ValidacaoSolicitacaoLote.h ${CMAKE_CURRENT_LIST_DIR}/ValidacaoSolicitacaoLote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListaLoteSql.h ${CMAKE_CURRENT_LIST_DIR}/ListaLoteSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RelatorioSql.h ${CMAKE_CURRENT_LIST_DIR}/RelatorioSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RelatorioFechamento.h ${CMAKE_CURRENT_LIST_DIR}/RelatorioFechamento.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FechamentoLote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CabecalhoLote.h ${CMAKE_CURRENT_LIST_DIR}/CabecalhoLote.cpp
)
