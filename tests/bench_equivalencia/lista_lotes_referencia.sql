-- The batch list as first written, kept as the reference the faster shape
-- is compared with: the company filter on the one company chosen, and the batch
-- counts reading every request of the visible companies through the view
-- before keeping the batches of the period.
select /*prg# 2073*/ null id_solicitacao_lote, s.codigo_empresa, s.id_solicitacao_compra chave_solicitacao,
s.ano_solicitacao, s.numero_solicitacao, s.data data_solicitacao, null descricao, s.origem,
case when s.origem = 'P' then 'Padrão' else 'Console' end desc_origem, s.tipo,
case s.tipo when 1 then 'Estoque' when 2 then 'Aplicação Direta' end desc_tipo,
s.codigo_material||'-'||s.material materiais,
null data_fechamento, null usuario_fechamento, s.data_aprovacao, s.autorizante usuario_aprovacao,
null data_criacao, null usuario_criacao, s.ordem_compra, nvl(s.aprovado,'I') aprovado,
s.data_baixa, s.numero_processo, e.razao_social, s.codigo_almoxarifado,
a.nome descricao_almoxarifado, s.codigo_funcionario, f.nome nome_funcionario,
s.sequencial_ordem_servico, s.uso_interno, 1 quantidade_solicitacao,
case when s.aprovado = 'P' and s.data_aprovacao is null then 1 else 0 end aguardando_aprovacao,
case when s.aprovado = 'S' and nvl(s.numero_processo,0) = 0 and s.data_aprovacao is not null then 1 else 0 end aprovadas,
case when s.aprovado = 'N' and s.data_baixa is null then 1 else 0 end reprovadas,
case when nvl(s.numero_processo,0) <> 0 and s.ordem_compra = 0 then 1 else 0 end em_compras,
case when s.ordem_compra > 0 then 1 else 0 end compradas,
case when :utiliza_baixa = 1 and s.data_baixa is not null then 1 else 0 end baixadas,
s.codigo_empresa||' - '||e.razao_social descricao_empresa, s.prioridade,
s.id_solicitacao_compra, null situacao_fechamento
from velta_mat.v_solicitacao_compra_usuario s
left join velta_fis.empresa e on e.codigo_empresa = s.codigo_empresa
left join velta_mat.almoxarifado a on a.codigo_almoxarifado = s.codigo_almoxarifado
left join velta_rh.funcionario f on f.codigo_funcionario = s.codigo_funcionario
where s.codigo_empresa = CAST(:codigo_empresa AS numeric)
and s.data BETWEEN CAST(:data_inicial AS timestamp) and CAST(:data_final AS timestamp) + 0.99999
and s.id_solicitacao_lote is null
and s.origem in ('C','P')
and ((:aguardando = 'S' and s.aprovado = 'P' and s.data_aprovacao is null)
or (:aprovada = 'S' and s.aprovado = 'S' and nvl(s.numero_processo,0) = 0 and s.data_aprovacao is not null)
or (:nao_aprovada = 'S' and s.aprovado = 'N' and s.data_baixa is null)
or (:em_compra = 'S' and nvl(s.numero_processo,0) <> 0 and s.ordem_compra = 0)
or (:comprada = 'S' and s.ordem_compra > 0))
UNION ALL
select sl.id_solicitacao_lote, sl.codigo_empresa, sl.id_solicitacao_lote chave_solicitacao,
extract(year from sl.data_solicitacao) ano_solicitacao, sl.id_solicitacao_lote numero_solicitacao,
sl.data_solicitacao, sl.descricao, sl.origem, 'Lote' desc_origem, sl.tipo,
case sl.tipo when 1 then 'Estoque' when 2 then 'Aplicação Direta' end desc_tipo,
(select replace(cast(wm_concat(m.codigo_material||'-'||m.nome||';'||chr(13)) AS varchar(2000)),',','')
from velta_mat.solicitacao_compra s, velta_mat.material m
where s.id_solicitacao_lote = sl.id_solicitacao_lote and s.codigo_material = m.codigo_material
group by s.id_solicitacao_lote) materiais,
sl.data_fechamento, sl.usuario_fechamento, sc.data_aprovacao, sc.autorizante usuario_aprovacao,
sl.data_criacao, sl.usuario_criacao, sc.ordem_compra, nvl(sc.aprovado,'I') aprovado,
sc.data_baixa, sc.numero_processo, e.razao_social, sl.codigo_almoxarifado,
a.nome descricao_almoxarifado, sl.codigo_funcionario, f.nome nome_funcionario,
sl.sequencial_ordem_servico, sl.uso_interno, nvl(sc.quantidade_solicitacao,0) quantidade_solicitacao,
nvl(sc.aguardando_aprovacao,0) aguardando_aprovacao,
nvl(sc.aprovadas,0) aprovadas,
nvl(sc.reprovadas,0) reprovadas,
nvl(sc.em_compras,0) em_compras,
nvl(sc.compradas,0) compradas,
nvl(sc.baixadas,0) baixadas,
sl.codigo_empresa||' - '||e.razao_social descricao_empresa, sl.prioridade,
null id_solicitacao_compra,
case when sl.usuario_fechamento is not null and sl.data_fechamento is not null then 'FECHADA' else 'ABERTA' end situacao_fechamento
from velta_mat.solicitacao_lote sl
join velta_fis.empresa e on sl.codigo_empresa = e.codigo_empresa
left join velta_mat.almoxarifado a on a.codigo_almoxarifado = sl.codigo_almoxarifado and a.codigo_empresa = sl.codigo_empresa
left join velta_rh.funcionario f on f.codigo_funcionario = sl.codigo_funcionario
left join (select * from (
select s.id_solicitacao_lote, s.aprovado, s.ordem_compra, s.data_baixa, s.numero_processo,
s.data_aprovacao, s.autorizante,
row_number() over(partition by s.id_solicitacao_lote order by s.id_solicitacao_lote, s.id_solicitacao_compra) linha,
count(1) over(partition by s.id_solicitacao_lote) quantidade_solicitacao,
sum(case when s.aprovado = 'P' and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) over(partition by s.id_solicitacao_lote) aguardando_aprovacao,
sum(case when s.aprovado = 'S' and nvl(s.numero_processo,0) = 0 and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) over(partition by s.id_solicitacao_lote) aprovadas,
sum(case when s.aprovado = 'N' and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) over(partition by s.id_solicitacao_lote) reprovadas,
sum(case when nvl(s.numero_processo,0) <> 0 and s.ordem_compra = 0 and s.aprovado <> 'N' and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) over(partition by s.id_solicitacao_lote) em_compras,
sum(case when s.ordem_compra > 0 and ((:utiliza_baixa = 1 AND s.data_baixa IS NULL) OR (:utiliza_baixa = 0)) then 1 else 0 end) over(partition by s.id_solicitacao_lote) compradas,
sum(case when :utiliza_baixa = 1 and s.data_baixa is not null then 1 else 0 end) over(partition by s.id_solicitacao_lote) baixadas
from velta_mat.v_solicitacao_compra_usuario s
join velta_mat.material m on m.codigo_material = s.codigo_material
where s.id_solicitacao_lote in (select l.id_solicitacao_lote from velta_mat.solicitacao_lote l
where l.codigo_empresa = CAST(:codigo_empresa AS numeric)
and l.data_solicitacao BETWEEN CAST(:data_inicial AS timestamp) and CAST(:data_final AS timestamp) + 0.99999)
) numeradas where linha = 1) sc on sc.id_solicitacao_lote = sl.id_solicitacao_lote
where sl.codigo_empresa = CAST(:codigo_empresa AS numeric)
and sl.data_solicitacao BETWEEN CAST(:data_inicial AS timestamp) and CAST(:data_final AS timestamp) + 0.99999
and ((:aguardando = 'S' and sc.aprovado = 'P' and ((:utiliza_baixa = 1 AND sc.data_baixa IS NULL) OR (:utiliza_baixa = 0)))
or (:aprovada = 'S' and sc.aprovado = 'S' and nvl(sc.numero_processo,0) = 0 and ((:utiliza_baixa = 1 AND sc.data_baixa IS NULL) OR (:utiliza_baixa = 0)))
or (:nao_aprovada = 'S' and sc.aprovado = 'N' and ((:utiliza_baixa = 1 AND sc.data_baixa IS NULL) OR (:utiliza_baixa = 0)))
or (:em_compra = 'S' and nvl(sc.numero_processo,0) <> 0 and sc.ordem_compra = 0 and sc.aprovado <> 'N' and ((:utiliza_baixa = 1 AND sc.data_baixa IS NULL) OR (:utiliza_baixa = 0)))
or (:comprada = 'S' and sc.ordem_compra > 0 and ((:utiliza_baixa = 1 AND sc.data_baixa IS NULL) OR (:utiliza_baixa = 0)))
or (:incompleta = 'S' and nvl(sc.aprovado, 'I') = 'I'))
ORDER BY 5 desc
