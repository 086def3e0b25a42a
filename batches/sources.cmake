# Purchase-request batches: the batch list and the batch detail screen.
target_sources(erp_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/U_SolicitacaoCompraLote.h ${CMAKE_CURRENT_LIST_DIR}/U_SolicitacaoCompraLote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoresSolicitacao.h ${CMAKE_CURRENT_LIST_DIR}/CoresSolicitacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolicitacoesLoteSql.h ${CMAKE_CURRENT_LIST_DIR}/SolicitacoesLoteSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DetalheSolicitacaoLote.h ${CMAKE_CURRENT_LIST_DIR}/DetalheSolicitacaoLote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_SolicitacaoCompraLoteDetalhe.h ${CMAKE_CURRENT_LIST_DIR}/U_SolicitacaoCompraLoteDetalhe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListaLoteSql.h ${CMAKE_CURRENT_LIST_DIR}/ListaLoteSql.cpp
)
