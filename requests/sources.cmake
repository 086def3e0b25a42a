# Single purchase requests: the request detail screen, its attachments and
# the pending-requests dialog.
target_sources(erp_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SolicitacaoSql.h ${CMAKE_CURRENT_LIST_DIR}/SolicitacaoSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DetalheSolicitacaoCampos.h ${CMAKE_CURRENT_LIST_DIR}/DetalheSolicitacaoCampos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_Detalhe_Solicitacao_Compra_Usuario.h
  ${CMAKE_CURRENT_LIST_DIR}/U_Detalhe_Solicitacao_Compra_Usuario.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_Detalhe_Solicitacao_Compra_Usuario_Material.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_Detalhe_Solicitacao_Compra_Usuario_Conta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_SolicitacoesPendentes.h ${CMAKE_CURRENT_LIST_DIR}/U_SolicitacoesPendentes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnexosSolicitacao.h ${CMAKE_CURRENT_LIST_DIR}/AnexosSolicitacao.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NomeAnexo.h ${CMAKE_CURRENT_LIST_DIR}/NomeAnexo.cpp
)
