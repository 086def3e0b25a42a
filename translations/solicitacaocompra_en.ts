<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>AnexosSolicitacao</name>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Envia p/ Fornecedor</source>
        <translation>Send to Supplier</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Adiciona Anexo</source>
        <translation>Add Attachment</translation>
    </message>
    <message>
        <source>Exclui Anexo</source>
        <translation>Delete Attachment</translation>
    </message>
    <message>
        <source>Visualizar Anexo</source>
        <translation>View Attachment</translation>
    </message>
    <message>
        <source>Visualiza Anexo</source>
        <translation>View Attachment</translation>
    </message>
    <message>
        <source>Deseja excluir o arquivo?</source>
        <translation>Do you want to delete the file?</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não está mais anexado à solicitação.</source>
        <translation>The file &quot;%1&quot; is no longer attached to the request.</translation>
    </message>
    <message>
        <source>O anexo não tem um nome de arquivo válido (&quot;%1&quot;): não é possível abri-lo.</source>
        <translation>The attachment has no valid file name (&quot;%1&quot;): it cannot be opened.</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não é uma pasta do usuário: os anexos não serão gravados nela.</source>
        <translation>The folder &quot;%1&quot; does not belong to the user: attachments will not be written to it.</translation>
    </message>
    <message>
        <source>Não foi possível proteger a pasta &quot;%1&quot;.</source>
        <translation>The folder &quot;%1&quot; could not be protected.</translation>
    </message>
    <message>
        <source>O anexo &quot;%1&quot; seria gravado fora da pasta dos anexos: não é possível abri-lo.</source>
        <translation>The attachment &quot;%1&quot; would be written outside the attachments folder: it cannot be opened.</translation>
    </message>
    <message>
        <source>sem extensão</source>
        <translation>without an extension</translation>
    </message>
    <message>
        <source>do tipo &quot;.%1&quot;</source>
        <translation>of type &quot;.%1&quot;</translation>
    </message>
    <message>
        <source>O anexo &quot;%1&quot; é um arquivo %2, que não está entre os documentos abertos sem pergunta (PDF, imagens, documentos de escritório e texto): ao ser aberto, ele pode executar programas ou comandos.

Deseja abri-lo mesmo assim?</source>
        <translation>The attachment &quot;%1&quot; is a file %2, which is not among the documents opened without asking (PDF, images, office documents and text): when opened, it may run programs or commands.

Do you want to open it anyway?</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta &quot;%1&quot;.</source>
        <translation>The folder &quot;%1&quot; could not be created.</translation>
    </message>
</context>
<context>
    <name>ArquivoEscolhido</name>
    <message>
        <source>uma pasta</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>um dispositivo</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>um canal de comunicação entre programas (FIFO)</source>
        <translation>a pipe between programs (FIFO)</translation>
    </message>
    <message>
        <source>um soquete de comunicação</source>
        <translation>a communication socket</translation>
    </message>
    <message>
        <source>um arquivo especial</source>
        <translation>a special file</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não pode ser anexado: é %2, não um arquivo comum. Somente arquivos comuns podem ser anexados.</source>
        <translation>&quot;%1&quot; cannot be attached: it is %2, not a regular file. Only regular files can be attached.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo &quot;%1&quot;: %2</source>
        <translation>The file &quot;%1&quot; could not be read: %2</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; mudou enquanto era lido e não foi anexado. Anexe-o de novo quando ele não estiver sendo alterado.</source>
        <translation>The file &quot;%1&quot; changed while it was being read and was not attached. Attach it again when it is not being changed.</translation>
    </message>
</context>
<context>
    <name>DBEdit</name>
    <message>
        <source>O valor &quot;%1&quot; não cabe neste campo: informe um número com até %2 algarismos antes da vírgula e %3 depois dela.</source>
        <translation>The value &quot;%1&quot; does not fit this field: enter a number with up to %2 digits before the decimal point and %3 after it.</translation>
    </message>
    <message>
        <source>O valor &quot;%1&quot; não cabe neste campo: informe um número com até %2 algarismos.</source>
        <translation>The value &quot;%1&quot; does not fit this field: enter a number with up to %2 digits.</translation>
    </message>
    <message>
        <source>O valor &quot;%1&quot; é pequeno demais para este campo e seria gravado como zero: o menor valor que ele guarda é %2.</source>
        <translation>The value &quot;%1&quot; is too small for this field and would be stored as zero: the smallest value it keeps is %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número: escreva-o como %2.</source>
        <translation>&quot;%1&quot; is not a number: write it as %2.</translation>
    </message>
</context>
<context>
    <name>DBGrid</name>
    <message>
        <source>Ordenar crescente</source>
        <translation>Sort Ascending</translation>
    </message>
    <message>
        <source>Ordenar decrescente</source>
        <translation>Sort Descending</translation>
    </message>
    <message>
        <source>&lt;Nenhum dado para exibir&gt;</source>
        <translation>&lt;No data to display&gt;</translation>
    </message>
</context>
<context>
    <name>EntradaCodigo</name>
    <message>
        <source>&apos;%1&apos; não é um código válido: informe um número inteiro.</source>
        <translation>&apos;%1&apos; is not a valid code: enter a whole number.</translation>
    </message>
</context>
<context>
    <name>FormSupport</name>
    <message>
        <source>Pesquisar</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Pesquisar %1</source>
        <translation>Search %1</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Advertência</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>RegrasDeAlcada</name>
    <message>
        <source>Não é permitido misturar itens de &quot;Aplicação Direta&quot; e &quot;Estoque&quot;  no mesma solicitação de compras</source>
        <translation>Items of &quot;Direct Use&quot; and &quot;Stock&quot; cannot be mixed in the same purchase request</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Aplicação Direta&quot; para o 
Objeto de Custo: %1 - %2</source>
        <translation>This item cannot be added to the purchase request because there are no &quot;Direct Use&quot; purchase Approval Rules for the 
Cost Object: %1 - %2</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para o Objeto de Custo %1 - %2 diverge da regra dos ítens já incluídos!</source>
        <translation>This item cannot be added to the purchase request because the Approval Rule for Cost Object %1 - %2 differs from the rule of the items already added!</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para o Objeto de Custo %1 - %2 diverge da regra dos ítens já incluídos!</source>
        <translation>This item cannot be added to the purchase request because the Approval Rule (BY VALUE) for Cost Object %1 - %2 differs from the rule of the items already added!</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Estoque&quot; para a Família: %1 - %2 e o Grupo: %3 - %4</source>
        <translation>This item cannot be added to the purchase request because there are no &quot;Stock&quot; purchase Approval Rules for Family: %1 - %2 and Group: %3 - %4</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</source>
        <translation>This item cannot be added to the purchase request because the Approval Rule for Family %1 - %2 and Group %3 - %4 differs from the rule of the items already added!</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</source>
        <translation>This item cannot be added to the purchase request because the Approval Rule (BY VALUE) for Family %1 - %2 and Group %3 - %4 differs from the rule of the items already added!</translation>
    </message>
</context>
<context>
    <name>RelatorioFechamento</name>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Classif.</source>
        <translation>Class.</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Custo Médio</source>
        <translation>Avg. Cost</translation>
    </message>
    <message>
        <source>Ult Compra</source>
        <translation>Last Price</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Purchase Request</translation>
    </message>
    <message>
        <source>Chave:</source>
        <translation>Key:</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Descrição:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Request Type</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Use</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Service Order</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>Purchase Priority?</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal Use</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumption</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Mês Atual</source>
        <translation>This Month</translation>
    </message>
    <message>
        <source>Mês Anterior</source>
        <translation>Last Month</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending Requests</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issued</translation>
    </message>
    <message>
        <source>Pag.</source>
        <translation>Page</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Solicitacao_Compra_Usuario</name>
    <message>
        <source>Detalhe Solicitação de Compra</source>
        <translation>Purchase Request Detail</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Request Type</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Use</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Exp. Delivery</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Service Order</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>Purchase Priority?</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal Use</translation>
    </message>
    <message>
        <source>Classificação Consumo</source>
        <translation>Consumption Classification</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumption</translation>
    </message>
    <message>
        <source>Solicitações e Compras Pendentes</source>
        <translation>Pending Requests and Purchases</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Last month</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Average Consumption</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending Requests</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Pending Orders</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Last purchase price</translation>
    </message>
    <message>
        <source>Usuário não tem Permissão para esta Empresa! - Verifique!</source>
        <translation>The user has no Permission for this Company! - Please check!</translation>
    </message>
    <message>
        <source>Almoxarifado inexistente ou não pertence a empresa selecionada!</source>
        <translation>Warehouse does not exist or does not belong to the selected company!</translation>
    </message>
    <message>
        <source>Funcionário Inexistente !</source>
        <translation>Employee does not exist!</translation>
    </message>
    <message>
        <source>Para o material informado, o tipo de Aplicação deve ser Direta.</source>
        <translation>For the material entered, the type must be Direct Use.</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>This operation is not possible with a blocked material!</translation>
    </message>
    <message>
        <source>Material não cadastrado para o almoxarifado informado ou não Existente !</source>
        <translation>Material not registered for the warehouse entered, or it does not exist!</translation>
    </message>
    <message>
        <source>Material não Existente !</source>
        <translation>Material does not exist!</translation>
    </message>
    <message>
        <source>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão &quot;Solicitar Compra&quot; no cadastro de grupos de Família!</source>
        <translation>The connected user may not request the purchase of this Material. Check the &quot;Request Purchase&quot; permission in the Family groups register!</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATTENTION: According to this material&apos;s identification, it is not released for purchase! </translation>
    </message>
    <message>
        <source>Ordem de Serviço Inexistente ou Encerrada!</source>
        <translation>Service Order does not exist or is closed!</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar  a Conta contábil !</source>
        <translation>The Material must be entered before choosing the Ledger account!</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar o empenho !</source>
        <translation>The Material must be entered before choosing the commitment!</translation>
    </message>
    <message>
        <source>Conta contábil inexistente !</source>
        <translation>Ledger account does not exist!</translation>
    </message>
    <message>
        <source>Empenho Inexistente !</source>
        <translation>Commitment does not exist!</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>Commitment Deactivated!!</translation>
    </message>
    <message>
        <source>Código conta contábil informado não existe</source>
        <translation>The ledger account code entered does not exist</translation>
    </message>
    <message>
        <source>Conta contábil inválida para o material informado (Material: </source>
        <translation>Ledger account not valid for the material entered (Material: </translation>
    </message>
    <message>
        <source>Só serão permitidas o uso das contas contábeis configuradas na aba &quot;Consumo&quot; do cadastro do grupo deste material(Grupo: </source>
        <translation>Only the ledger accounts set up on the &quot;Consumption&quot; tab of this material&apos;s group register are allowed(Group: </translation>
    </message>
    <message>
        <source>Conta contábil inválida para esta empresa</source>
        <translation>Ledger account not valid for this company</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar o empenho!</source>
        <translation>The Material must be entered before choosing the commitment!</translation>
    </message>
    <message>
        <source>Objeto de Custo Inexistente !</source>
        <translation>Cost Object does not exist!</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo!!</source>
        <translation>Cost Object is not Active!!</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Nº Solicitação</source>
        <translation>Request No.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Esta Solicitação de Compra já foi aprovada, está em compra ou foi baixada e não pode ser excluída.</source>
        <translation>ATTENTION! This Purchase Request has already been approved, is being purchased or was written off and cannot be deleted.</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Report</translation>
    </message>
    <message>
        <source>EntryGrid5</source>
        <translation>EntryGrid5</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the Selection Criteria!</translation>
    </message>
    <message>
        <source>Data Inválida!
<byte value="xd"/>Formato válido : DD/MM/AAAA</source>
        <translation>Invalid Date!
<byte value="xd"/>Valid format : DD/MM/YYYY</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search mode:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches the whole content of the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacaoCompraLote</name>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Purchase Request</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Awaiting Approval</translation>
    </message>
    <message>
        <source>Aprovadas</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Não Aprovadas</source>
        <translation>Not Approved</translation>
    </message>
    <message>
        <source>Em Compras</source>
        <translation>In Purchasing</translation>
    </message>
    <message>
        <source>Compradas</source>
        <translation>Purchased</translation>
    </message>
    <message>
        <source>Incompletas</source>
        <translation>Incomplete</translation>
    </message>
    <message>
        <source>Solicitação Compra</source>
        <translation>Purchase Request</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Approval</translation>
    </message>
    <message>
        <source>Solicitações Relacionadas</source>
        <translation>Related Requests</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Nº Solicitação</source>
        <translation>Request No.</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Ag. Aprovação</source>
        <translation>Aw. Approval</translation>
    </message>
    <message>
        <source>Reprovadas</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>Em Compra</source>
        <translation>In Purchasing</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Written Off</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi informada a descrição da Solicitação.</source>
        <translation>ATTENTION! The description of the Request was not entered.</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Use</translation>
    </message>
    <message>
        <source>Data inicial</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>Data final</source>
        <translation>End date</translation>
    </message>
    <message>
        <source>A Solicitação de Compra %1 foi excluída por outro usuário.</source>
        <translation>Purchase Request %1 was deleted by another user.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi informada a data da Solicitação.</source>
        <translation>ATTENTION! The date of the Request was not entered.</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacaoCompraLoteDetalhe</name>
    <message>
        <source>Detalhe Solicitação de Compra </source>
        <translation>Purchase Request Detail </translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Request Type</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Use</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Pesquisar Almoxarifado</source>
        <translation>Search Warehouse</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Pesquisar Solicitante</source>
        <translation>Search Requester</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Service Order</translation>
    </message>
    <message>
        <source>Pesquisar Ordem Serviço</source>
        <translation>Search Service Order</translation>
    </message>
    <message>
        <source>Prioridade Compra</source>
        <translation>Purchase Priority</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal Use</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Data: </source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>Fechar/Reabrir Solicitação</source>
        <translation>Close/Reopen Request</translation>
    </message>
    <message>
        <source>Incluir solicitação no lote</source>
        <translation>Add a request to the batch</translation>
    </message>
    <message>
        <source>Alterar a solicitação selecionada</source>
        <translation>Change the selected request</translation>
    </message>
    <message>
        <source>Excluir a solicitação selecionada</source>
        <translation>Delete the selected request</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Reabrir</source>
        <translation>&amp;Reopen</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>N° Solicitação</source>
        <translation>Request No.</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Obj. de Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Data Aprovação</source>
        <translation>Approval Date</translation>
    </message>
    <message>
        <source>Usuário Aprovação</source>
        <translation>Approved By</translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Awaiting Approval</translation>
    </message>
    <message>
        <source>Aprovadas</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Em Compra</source>
        <translation>In Purchasing</translation>
    </message>
    <message>
        <source>Reprovadas</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>Compradas</source>
        <translation>Purchased</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Written Off</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existem solicitações para excluir.</source>
        <translation>ATTENTION! There are no requests to delete.</translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado!</source>
        <translation>Warehouse not registered!</translation>
    </message>
    <message>
        <source>Funcionário não cadastrado!</source>
        <translation>Employee not registered!</translation>
    </message>
    <message>
        <source>Ordem Serviço não cadastrada!</source>
        <translation>Service order not registered!</translation>
    </message>
    <message>
        <source>Náo há itens informados na Solicitação de Compra</source>
        <translation>There are no items in the Purchase Request</translation>
    </message>
    <message>
        <source>Deseja fechar a Solicitação de Compra?</source>
        <translation>Do you want to close the Purchase Request?</translation>
    </message>
    <message>
        <source>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</source>
        <translation>Only Purchase Requests whose status is &quot;Awaiting Approval&quot; can be reopened.</translation>
    </message>
    <message>
        <source>Deseja reabrir a Solicitação de Compra?</source>
        <translation>Do you want to reopen the Purchase Request?</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo temporário do relatório: %1</source>
        <translation>The report&apos;s temporary file could not be created: %1</translation>
    </message>
    <message>
        <source>ABERTA</source>
        <translation>OPEN</translation>
    </message>
    <message>
        <source>FECHADA</source>
        <translation>CLOSED</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo temporário do relatório: a pasta temporária não está disponível.</source>
        <translation>The report&apos;s temporary file could not be created: the temporary folder is not available.</translation>
    </message>
    <message>
        <source>A Solicitação de Compra foi fechada por outro usuário.</source>
        <translation>The Purchase Request was closed by another user.</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacoesPendentes</name>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending Requests</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
</context>
<context>
    <name>ValidacaoSolicitacaoLote</name>
    <message>
        <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! 
(FAMILIA = %1 - %2; GRUPO = %3 - %4)</source>
        <translation>This material cannot be purchased, because its group is deactivated! 
(FAMILY = %1 - %2; GROUP = %3 - %4)</translation>
    </message>
    <message>
        <source>Material não pertence ao almoxarifado informado, verifique!</source>
        <translation>The material does not belong to the warehouse entered, please check!</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>This operation is not possible with a blocked material!</translation>
    </message>
    <message>
        <source>Material inexistente ou não permitido!</source>
        <translation>Material does not exist or is not allowed!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Informe um material válido, pois este, é um produto !</source>
        <translation>ATTENTION: Enter a valid material, this one is a product!</translation>
    </message>
    <message>
        <source>Material imcompatível com o tipo de solicitação
Para o tipo de soliticação:
1) ESTOQUE: somente serão aceitos materiais de estoque
2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais de aplicação direta</source>
        <translation>Material not compatible with the request type
For the request type:
1) STOCK: only stock materials are accepted
2) DIRECT USE: stock materials and direct-use materials are accepted</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não possui uma unidade conversão default !</source>
        <translation>ATTENTION: This material has no default conversion unit!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não está liberado para compra.
Por favor entre em contato com o Departamento de Compras.</source>
        <translation>ATTENTION: This material is not released for purchase.
Please contact the Purchasing Department.</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATTENTION: According to this material&apos;s identification, it is not released for purchase! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!</source>
        <translation>ATTENTION: No cost object is set for the current user. Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !</source>
        <translation>ATTENTION: The current user may not use the cost object entered!</translation>
    </message>
    <message>
        <source>A quantidade deve ser maior ZERO !</source>
        <translation>The quantity must be greater than ZERO!</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>Cost Object not allowed for this Ledger Account! Check the Allocation Table! </translation>
    </message>
    <message>
        <source>Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>Ledger Account not valid or not visible in the Financial Module! It must be set up in the Chart of Accounts register! </translation>
    </message>
    <message>
        <source>É necessário informar o Empenho !</source>
        <translation>The Commitment must be entered!</translation>
    </message>
    <message>
        <source>É necessário informar a Conta contábil!</source>
        <translation>The Ledger account must be entered!</translation>
    </message>
    <message>
        <source>A data de solicitação (%1)
não pode ser maior do que a
data prevista para entrega (%2).</source>
        <translation>The request date (%1)
cannot be later than the
expected delivery date (%2).</translation>
    </message>
    <message>
        <source>Precisa digitar Solicitante !</source>
        <translation>The Requester must be entered!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!</source>
        <translation>ATTENTION: Warehouse not registered for this Material, check the Materials register!</translation>
    </message>
</context>
<context>
    <name>controles::DBNavigator</name>
    <message>
        <source>Inserir registro</source>
        <translation>Insert record</translation>
    </message>
    <message>
        <source>Excluir registro</source>
        <translation>Delete record</translation>
    </message>
</context>
<context>
    <name>db::Database</name>
    <message>
        <source>A conexão com o banco de dados foi perdida.
O que estava em andamento não foi gravado; tente novamente e o sistema se conectará de novo.</source>
        <translation>The connection to the database was lost.
What was in progress was not saved; try again and the system will connect again.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida ao confirmar a gravação, e não foi possível saber se ela foi concluída.
Consulte o registro antes de gravar novamente.</source>
        <translation>The connection to the database was lost while the save was being confirmed, and it could not be found out whether it was completed.
Check the record before saving again.</translation>
    </message>
</context>
<context>
    <name>framework::DetailGridBase</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>pesquisa::PainelPesquisa</name>
    <message>
        <source>Campo:</source>
        <translation>Field:</translation>
    </message>
    <message>
        <source>Condição:</source>
        <translation>Condition:</translation>
    </message>
    <message>
        <source>Valor:</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Lo&amp;wer case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
</context>
<context>
    <name>pesquisa::PesquisaJanela</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
