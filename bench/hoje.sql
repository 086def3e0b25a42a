-- The bench's batches and their requests dated today, their delivery a
-- month ahead: a database built on an earlier day is reused with them (the
-- list opens on the server's date, and a request is saved only with a
-- delivery date not before its batch's).
\set ON_ERROR_STOP 1
UPDATE velta_mat.solicitacao_lote
   SET data_solicitacao = current_date
 WHERE descricao LIKE 'LOTE DE MEDIÇÃO%' AND data_solicitacao <> current_date;
UPDATE velta_mat.solicitacao_compra s
   SET data = current_date, previsao_entrega = current_date + 30
  FROM velta_mat.solicitacao_lote l
 WHERE l.id_solicitacao_lote = s.id_solicitacao_lote AND l.descricao LIKE 'LOTE DE MEDIÇÃO%'
   AND (s.data <> current_date OR s.previsao_entrega IS DISTINCT FROM current_date + 30);
