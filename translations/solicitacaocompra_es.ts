<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>AnexosSolicitacao</name>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>Nombre de Archivo</translation>
    </message>
    <message>
        <source>Envia p/ Fornecedor</source>
        <translation>Envía al Proveedor</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Adiciona Anexo</source>
        <translation>Añade Adjunto</translation>
    </message>
    <message>
        <source>Exclui Anexo</source>
        <translation>Borra Adjunto</translation>
    </message>
    <message>
        <source>Visualizar Anexo</source>
        <translation>Ver Adjunto</translation>
    </message>
    <message>
        <source>Visualiza Anexo</source>
        <translation>Ver Adjunto</translation>
    </message>
    <message>
        <source>Deseja excluir o arquivo?</source>
        <translation>¿Desea borrar el archivo?</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não está mais anexado à solicitação.</source>
        <translation>El archivo &quot;%1&quot; ya no está adjunto a la solicitud.</translation>
    </message>
    <message>
        <source>O anexo não tem um nome de arquivo válido (&quot;%1&quot;): não é possível abri-lo.</source>
        <translation>El adjunto no tiene un nombre de archivo válido (&quot;%1&quot;): no es posible abrirlo.</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não é uma pasta do usuário: os anexos não serão gravados nela.</source>
        <translation>La carpeta &quot;%1&quot; no es una carpeta del usuario: los adjuntos no se grabarán en ella.</translation>
    </message>
    <message>
        <source>Não foi possível proteger a pasta &quot;%1&quot;.</source>
        <translation>No fue posible proteger la carpeta &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O anexo &quot;%1&quot; seria gravado fora da pasta dos anexos: não é possível abri-lo.</source>
        <translation>El adjunto &quot;%1&quot; se grabaría fuera de la carpeta de adjuntos: no es posible abrirlo.</translation>
    </message>
    <message>
        <source>sem extensão</source>
        <translation>sin extensión</translation>
    </message>
    <message>
        <source>do tipo &quot;.%1&quot;</source>
        <translation>del tipo &quot;.%1&quot;</translation>
    </message>
    <message>
        <source>O anexo &quot;%1&quot; é um arquivo %2, que não está entre os documentos abertos sem pergunta (PDF, imagens, documentos de escritório e texto): ao ser aberto, ele pode executar programas ou comandos.

Deseja abri-lo mesmo assim?</source>
        <translation>El adjunto &quot;%1&quot; es un archivo %2, que no está entre los documentos abiertos sin pregunta (PDF, imágenes, documentos de oficina y texto): al abrirse, puede ejecutar programas o comandos.

¿Desea abrirlo de todos modos?</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta &quot;%1&quot;.</source>
        <translation>No fue posible crear la carpeta &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>ArquivoEscolhido</name>
    <message>
        <source>uma pasta</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>um dispositivo</source>
        <translation>un dispositivo</translation>
    </message>
    <message>
        <source>um canal de comunicação entre programas (FIFO)</source>
        <translation>un canal de comunicación entre programas (FIFO)</translation>
    </message>
    <message>
        <source>um soquete de comunicação</source>
        <translation>un socket de comunicación</translation>
    </message>
    <message>
        <source>um arquivo especial</source>
        <translation>un archivo especial</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não pode ser anexado: é %2, não um arquivo comum. Somente arquivos comuns podem ser anexados.</source>
        <translation>&quot;%1&quot; no se puede adjuntar: es %2, no un archivo común. Solo se pueden adjuntar archivos comunes.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible leer el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; mudou enquanto era lido e não foi anexado. Anexe-o de novo quando ele não estiver sendo alterado.</source>
        <translation>El archivo &quot;%1&quot; cambió mientras se leía y no fue adjuntado. Adjúntelo de nuevo cuando no se esté modificando.</translation>
    </message>
</context>
<context>
    <name>DBEdit</name>
    <message>
        <source>O valor &quot;%1&quot; não cabe neste campo: informe um número com até %2 algarismos antes da vírgula e %3 depois dela.</source>
        <translation>El valor &quot;%1&quot; no cabe en este campo: informe un número con hasta %2 dígitos antes de la coma y %3 después de ella.</translation>
    </message>
    <message>
        <source>O valor &quot;%1&quot; não cabe neste campo: informe um número com até %2 algarismos.</source>
        <translation>El valor &quot;%1&quot; no cabe en este campo: informe un número con hasta %2 dígitos.</translation>
    </message>
    <message>
        <source>O valor &quot;%1&quot; é pequeno demais para este campo e seria gravado como zero: o menor valor que ele guarda é %2.</source>
        <translation>El valor &quot;%1&quot; es demasiado pequeño para este campo y se grabaría como cero: el menor valor que guarda es %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; não é um número: escreva-o como %2.</source>
        <translation>&quot;%1&quot; no es un número: escríbalo como %2.</translation>
    </message>
</context>
<context>
    <name>DBGrid</name>
    <message>
        <source>Ordenar crescente</source>
        <translation>Orden ascendente</translation>
    </message>
    <message>
        <source>Ordenar decrescente</source>
        <translation>Orden descendente</translation>
    </message>
    <message>
        <source>&lt;Nenhum dado para exibir&gt;</source>
        <translation>&lt;No hay datos para mostrar&gt;</translation>
    </message>
</context>
<context>
    <name>EntradaCodigo</name>
    <message>
        <source>&apos;%1&apos; não é um código válido: informe um número inteiro.</source>
        <translation>&apos;%1&apos; no es un código válido: informe un número entero.</translation>
    </message>
</context>
<context>
    <name>FormSupport</name>
    <message>
        <source>Pesquisar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Pesquisar %1</source>
        <translation>Buscar %1</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Si</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Advertência</source>
        <translation>Advertência</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Informacíon</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmação</translation>
    </message>
</context>
<context>
    <name>RegrasDeAlcada</name>
    <message>
        <source>Não é permitido misturar itens de &quot;Aplicação Direta&quot; e &quot;Estoque&quot;  no mesma solicitação de compras</source>
        <translation>No se permite mezclar ítems de &quot;Aplicación Directa&quot; y &quot;Stock&quot; en la misma solicitud de compra</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Aplicação Direta&quot; para o 
Objeto de Custo: %1 - %2</source>
        <translation>Este ítem no puede incluirse en la solicitud de compra porque no tiene Reglas de Autorización de compras de tipo &quot;Aplicación Directa&quot; para el 
Objeto de Costo: %1 - %2</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para o Objeto de Custo %1 - %2 diverge da regra dos ítens já incluídos!</source>
        <translation>¡Este ítem no puede incluirse en la solicitud de compra porque la Regla de Autorización del Objeto de Costo %1 - %2 difiere de la regla de los ítems ya incluidos!</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para o Objeto de Custo %1 - %2 diverge da regra dos ítens já incluídos!</source>
        <translation>¡Este ítem no puede incluirse en la solicitud de compra porque la Regla de Autorización (POR VALOR) del Objeto de Costo %1 - %2 difiere de la regla de los ítems ya incluidos!</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque não possui Regras de Alçada de compras tipo &quot;Estoque&quot; para a Família: %1 - %2 e o Grupo: %3 - %4</source>
        <translation>Este ítem no puede incluirse en la solicitud de compra porque no tiene Reglas de Autorización de compras de tipo &quot;Stock&quot; para la Familia: %1 - %2 y el Grupo: %3 - %4</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</source>
        <translation>¡Este ítem no puede incluirse en la solicitud de compra porque la Regla de Autorización de la Familia %1 - %2 y Grupo %3 - %4 difiere de la regla de los ítems ya incluidos!</translation>
    </message>
    <message>
        <source>Este item não pode ser incluído na solicitação de compras porque a Regra de Alçada (POR VALOR) para a Família %1 - %2 e Grupo %3 - %4 diverge da regra dos ítens já incluídos!</source>
        <translation>¡Este ítem no puede incluirse en la solicitud de compra porque la Regla de Autorización (POR VALOR) de la Familia %1 - %2 y Grupo %3 - %4 difiere de la regla de los ítems ya incluidos!</translation>
    </message>
</context>
<context>
    <name>RelatorioFechamento</name>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Classif.</source>
        <translation>Clasif.</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Custo Médio</source>
        <translation>Costo Prom.</translation>
    </message>
    <message>
        <source>Ult Compra</source>
        <translation>Últ. Compra</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Solicitud de Compra</translation>
    </message>
    <message>
        <source>Chave:</source>
        <translation>Clave:</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Descrição:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Tipo de Solicitud</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Orden de Servicio</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>¿Prioridad de Compra?</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso Interno</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Mês Atual</source>
        <translation>Mes Actual</translation>
    </message>
    <message>
        <source>Mês Anterior</source>
        <translation>Mes Anterior</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes Pendientes</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Pag.</source>
        <translation>Pág.</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>En&amp;contrar</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Solicitacao_Compra_Usuario</name>
    <message>
        <source>Detalhe Solicitação de Compra</source>
        <translation>Detalle Solicitud de Compra</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Tipo de Solicitud</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Adjuntos</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Prev. Entrega</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Orden de Servicio</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>¿Prioridad de Compra?</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso Interno</translation>
    </message>
    <message>
        <source>Classificação Consumo</source>
        <translation>Clasificación del Consumo</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto de Costo</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
    <message>
        <source>Solicitações e Compras Pendentes</source>
        <translation>Solicitudes y Compras Pendientes</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>Mes actual</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Consumo Promedio</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes Pendientes</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Órdenes Pendientes</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Precio de la última compra</translation>
    </message>
    <message>
        <source>Usuário não tem Permissão para esta Empresa! - Verifique!</source>
        <translation>¡El usuario no tiene Permiso para esta Empresa! - ¡Verifique!</translation>
    </message>
    <message>
        <source>Almoxarifado inexistente ou não pertence a empresa selecionada!</source>
        <translation>¡Almacén inexistente o no pertenece a la empresa seleccionada!</translation>
    </message>
    <message>
        <source>Funcionário Inexistente !</source>
        <translation>¡Empleado Inexistente!</translation>
    </message>
    <message>
        <source>Para o material informado, o tipo de Aplicação deve ser Direta.</source>
        <translation>Para el material informado, el tipo de Aplicación debe ser Directa.</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>¡No es posible realizar esta operación con un material bloqueado!</translation>
    </message>
    <message>
        <source>Material não cadastrado para o almoxarifado informado ou não Existente !</source>
        <translation>¡Material no registrado para el almacén informado o Inexistente!</translation>
    </message>
    <message>
        <source>Material não Existente !</source>
        <translation>¡Material Inexistente!</translation>
    </message>
    <message>
        <source>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão &quot;Solicitar Compra&quot; no cadastro de grupos de Família!</source>
        <translation>El usuario conectado no tiene permiso para solicitar la compra de este Material. ¡Verifique el permiso &quot;Solicitar Compra&quot; en el registro de grupos de Familia!</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATENCIÓN: ¡De acuerdo con la identificación de este material, no está liberado para compra! </translation>
    </message>
    <message>
        <source>Ordem de Serviço Inexistente ou Encerrada!</source>
        <translation>¡Orden de Servicio Inexistente o Cerrada!</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar  a Conta contábil !</source>
        <translation>¡Debe informar el Material antes de seleccionar la Cuenta contable!</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar o empenho !</source>
        <translation>¡Debe informar el Material antes de seleccionar el compromiso!</translation>
    </message>
    <message>
        <source>Conta contábil inexistente !</source>
        <translation>¡Cuenta contable inexistente!</translation>
    </message>
    <message>
        <source>Empenho Inexistente !</source>
        <translation>¡Compromiso Inexistente!</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>¡¡Compromiso Desactivado!!</translation>
    </message>
    <message>
        <source>Código conta contábil informado não existe</source>
        <translation>El código de cuenta contable informado no existe</translation>
    </message>
    <message>
        <source>Conta contábil inválida para o material informado (Material: </source>
        <translation>Cuenta contable inválida para el material informado (Material: </translation>
    </message>
    <message>
        <source>Só serão permitidas o uso das contas contábeis configuradas na aba &quot;Consumo&quot; do cadastro do grupo deste material(Grupo: </source>
        <translation>Solo se permitirá el uso de las cuentas contables configuradas en la pestaña &quot;Consumo&quot; del registro del grupo de este material(Grupo: </translation>
    </message>
    <message>
        <source>Conta contábil inválida para esta empresa</source>
        <translation>Cuenta contable inválida para esta empresa</translation>
    </message>
    <message>
        <source>Material deve ser informado antes de selecionar o empenho!</source>
        <translation>¡Debe informar el Material antes de seleccionar el compromiso!</translation>
    </message>
    <message>
        <source>Objeto de Custo Inexistente !</source>
        <translation>¡Objeto de Costo Inexistente!</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo!!</source>
        <translation>¡¡El Objeto de Costo no está Activo!!</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Nº Solicitação</source>
        <translation>N° Solicitud</translation>
    </message>
    <message>
        <source>ATENÇÃO! Esta Solicitação de Compra já foi aprovada, está em compra ou foi baixada e não pode ser excluída.</source>
        <translation>¡ATENCIÓN! Esta Solicitud de Compra ya fue aprobada, está en compra o fue dada de baja y no puede ser eliminada.</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>EntryGrid5</source>
        <translation>EntryGrid5</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el Criterio de Selección!</translation>
    </message>
    <message>
        <source>Data Inválida!
<byte value="xd"/>Formato válido : DD/MM/AAAA</source>
        <translation>¡Fecha Inválida!
<byte value="xd"/>Formato válido : DD/MM/AAAA</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para realizar la búsqueda</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacaoCompraLote</name>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Solicitud de Compra</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Esperando Aprobación</translation>
    </message>
    <message>
        <source>Aprovadas</source>
        <translation>Aprobadas</translation>
    </message>
    <message>
        <source>Não Aprovadas</source>
        <translation>No Aprobadas</translation>
    </message>
    <message>
        <source>Em Compras</source>
        <translation>En Compras</translation>
    </message>
    <message>
        <source>Compradas</source>
        <translation>Compradas</translation>
    </message>
    <message>
        <source>Incompletas</source>
        <translation>Incompletas</translation>
    </message>
    <message>
        <source>Solicitação Compra</source>
        <translation>Solicitud de Compra</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Aprobación</translation>
    </message>
    <message>
        <source>Solicitações Relacionadas</source>
        <translation>Solicitudes Relacionadas</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Nº Solicitação</source>
        <translation>Nº Solicitud</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Ag. Aprovação</source>
        <translation>Esp. Aprobación</translation>
    </message>
    <message>
        <source>Reprovadas</source>
        <translation>Rechazadas</translation>
    </message>
    <message>
        <source>Em Compra</source>
        <translation>En Compra</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Dadas de Baja</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi informada a descrição da Solicitação.</source>
        <translation>¡ATENCIÓN! No se informó la descripción de la Solicitud.</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Consola</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Data inicial</source>
        <translation>Fecha inicial</translation>
    </message>
    <message>
        <source>Data final</source>
        <translation>Fecha final</translation>
    </message>
    <message>
        <source>A Solicitação de Compra %1 foi excluída por outro usuário.</source>
        <translation>La Solicitud de Compra %1 fue borrada por otro usuario.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não foi informada a data da Solicitação.</source>
        <translation>¡ATENCIÓN! No se informó la fecha de la Solicitud.</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacaoCompraLoteDetalhe</name>
    <message>
        <source>Detalhe Solicitação de Compra </source>
        <translation>Detalle Solicitud de Compra </translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Tipo de Solicitud</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Pesquisar Almoxarifado</source>
        <translation>Buscar Almacén</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Pesquisar Solicitante</source>
        <translation>Buscar Solicitante</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Orden de Servicio</translation>
    </message>
    <message>
        <source>Pesquisar Ordem Serviço</source>
        <translation>Buscar Orden de Servicio</translation>
    </message>
    <message>
        <source>Prioridade Compra</source>
        <translation>Prioridad de Compra</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso Interno</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Data: </source>
        <translation>Fecha: </translation>
    </message>
    <message>
        <source>Fechar/Reabrir Solicitação</source>
        <translation>Cerrar/Reabrir Solicitud</translation>
    </message>
    <message>
        <source>Incluir solicitação no lote</source>
        <translation>Incluir una solicitud en el lote</translation>
    </message>
    <message>
        <source>Alterar a solicitação selecionada</source>
        <translation>Modificar la solicitud seleccionada</translation>
    </message>
    <message>
        <source>Excluir a solicitação selecionada</source>
        <translation>Eliminar la solicitud seleccionada</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Reabrir</source>
        <translation>&amp;Reabrir</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>N° Solicitação</source>
        <translation>N° Solicitud</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Obj. de Custo</source>
        <translation>Obj. de Costo</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Data Aprovação</source>
        <translation>Fecha Aprobación</translation>
    </message>
    <message>
        <source>Usuário Aprovação</source>
        <translation>Usuario Aprobación</translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Esperando Aprobación</translation>
    </message>
    <message>
        <source>Aprovadas</source>
        <translation>Aprobadas</translation>
    </message>
    <message>
        <source>Em Compra</source>
        <translation>En Compra</translation>
    </message>
    <message>
        <source>Reprovadas</source>
        <translation>Rechazadas</translation>
    </message>
    <message>
        <source>Compradas</source>
        <translation>Compradas</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Dadas de Baja</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existem solicitações para excluir.</source>
        <translation>¡ATENCIÓN! No existen solicitudes para eliminar.</translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado!</source>
        <translation>¡Almacén no registrado!</translation>
    </message>
    <message>
        <source>Funcionário não cadastrado!</source>
        <translation>¡Empleado no registrado!</translation>
    </message>
    <message>
        <source>Ordem Serviço não cadastrada!</source>
        <translation>¡Orden de servicio no registrada!</translation>
    </message>
    <message>
        <source>Náo há itens informados na Solicitação de Compra</source>
        <translation>No hay ítems informados en la Solicitud de Compra</translation>
    </message>
    <message>
        <source>Deseja fechar a Solicitação de Compra?</source>
        <translation>¿Desea cerrar la Solicitud de Compra?</translation>
    </message>
    <message>
        <source>Só é possível reabrir Solicitações de Compra que estejam na situação &quot;Aguardando Aprovação&quot;.</source>
        <translation>Solo es posible reabrir Solicitudes de Compra que estén en la situación &quot;Esperando Aprobación&quot;.</translation>
    </message>
    <message>
        <source>Deseja reabrir a Solicitação de Compra?</source>
        <translation>¿Desea reabrir la Solicitud de Compra?</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo temporário do relatório: %1</source>
        <translation>No fue posible crear el archivo temporal del informe: %1</translation>
    </message>
    <message>
        <source>ABERTA</source>
        <translation>ABIERTA</translation>
    </message>
    <message>
        <source>FECHADA</source>
        <translation>CERRADA</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo temporário do relatório: a pasta temporária não está disponível.</source>
        <translation>No fue posible crear el archivo temporal del informe: la carpeta temporal no está disponible.</translation>
    </message>
    <message>
        <source>A Solicitação de Compra foi fechada por outro usuário.</source>
        <translation>La Solicitud de Compra fue cerrada por otro usuario.</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacoesPendentes</name>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes Pendientes</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
</context>
<context>
    <name>ValidacaoSolicitacaoLote</name>
    <message>
        <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! 
(FAMILIA = %1 - %2; GRUPO = %3 - %4)</source>
        <translation>¡No será posible comprar este material, porque su grupo está desactivado! 
(FAMILIA = %1 - %2; GRUPO = %3 - %4)</translation>
    </message>
    <message>
        <source>Material não pertence ao almoxarifado informado, verifique!</source>
        <translation>El material no pertenece al almacén informado, ¡verifique!</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>¡No es posible realizar esta operación con un material bloqueado!</translation>
    </message>
    <message>
        <source>Material inexistente ou não permitido!</source>
        <translation>¡Material inexistente o no permitido!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Informe um material válido, pois este, é um produto !</source>
        <translation>ATENCIÓN: ¡Informe un material válido, porque este es un producto!</translation>
    </message>
    <message>
        <source>Material imcompatível com o tipo de solicitação
Para o tipo de soliticação:
1) ESTOQUE: somente serão aceitos materiais de estoque
2) APLICAÇÃO DIRETA: Aceita materiais de estoque e materiais de aplicação direta</source>
        <translation>Material incompatible con el tipo de solicitud
Para el tipo de solicitud:
1) STOCK: solo se aceptan materiales de stock
2) APLICACIÓN DIRECTA: acepta materiales de stock y materiales de aplicación directa</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não possui uma unidade conversão default !</source>
        <translation>ATENCIÓN: ¡Este material no tiene una unidad de conversión predeterminada!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não está liberado para compra.
Por favor entre em contato com o Departamento de Compras.</source>
        <translation>ATENCIÓN: Este material no está liberado para compra.
Por favor, póngase en contacto con el Departamento de Compras.</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATENCIÓN: ¡De acuerdo con la identificación de este material, no está liberado para compra! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!</source>
        <translation>ATENCIÓN: Objeto de costo no informado para el usuario actual. ¡Verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !</source>
        <translation>ATENCIÓN: ¡El usuario actual no tiene permiso para utilizar el objeto de costo informado!</translation>
    </message>
    <message>
        <source>A quantidade deve ser maior ZERO !</source>
        <translation>¡La cantidad debe ser mayor que CERO!</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>¡Objeto de Costo no permitido para esta Cuenta Contable! ¡Verifique la Tabla de Prorrateo! </translation>
    </message>
    <message>
        <source>Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>¡Cuenta Contable inválida o no visible en el Módulo Financiero! ¡Es necesario configurarla en el registro del Plan de Cuentas! </translation>
    </message>
    <message>
        <source>É necessário informar o Empenho !</source>
        <translation>¡Es necesario informar el Compromiso!</translation>
    </message>
    <message>
        <source>É necessário informar a Conta contábil!</source>
        <translation>¡Es necesario informar la Cuenta contable!</translation>
    </message>
    <message>
        <source>A data de solicitação (%1)
não pode ser maior do que a
data prevista para entrega (%2).</source>
        <translation>La fecha de solicitud (%1)
no puede ser posterior a la
fecha prevista de entrega (%2).</translation>
    </message>
    <message>
        <source>Precisa digitar Solicitante !</source>
        <translation>¡Debe informar el Solicitante!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Almoxarifado não Cadastrado para este Material, Verifique o cadastro de Materiais!</source>
        <translation>ATENCIÓN: Almacén no registrado para este Material, ¡verifique el registro de Materiales!</translation>
    </message>
</context>
<context>
    <name>controles::DBNavigator</name>
    <message>
        <source>Inserir registro</source>
        <translation>Insertar registro</translation>
    </message>
    <message>
        <source>Excluir registro</source>
        <translation>Borrar registro</translation>
    </message>
</context>
<context>
    <name>db::Database</name>
    <message>
        <source>A conexão com o banco de dados foi perdida.
O que estava em andamento não foi gravado; tente novamente e o sistema se conectará de novo.</source>
        <translation>Se perdió la conexión con la base de datos.
Lo que estaba en curso no se grabó; intente de nuevo y el sistema se conectará otra vez.</translation>
    </message>
    <message>
        <source>A conexão com o banco de dados foi perdida ao confirmar a gravação, e não foi possível saber se ela foi concluída.
Consulte o registro antes de gravar novamente.</source>
        <translation>Se perdió la conexión con la base de datos al confirmar la grabación, y no fue posible saber si se completó.
Consulte el registro antes de grabar de nuevo.</translation>
    </message>
</context>
<context>
    <name>framework::DetailGridBase</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
</context>
<context>
    <name>pesquisa::PainelPesquisa</name>
    <message>
        <source>Campo:</source>
        <translation>Campo:</translation>
    </message>
    <message>
        <source>Condição:</source>
        <translation>Condición:</translation>
    </message>
    <message>
        <source>Valor:</source>
        <translation>Valor:</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
</context>
<context>
    <name>pesquisa::PesquisaJanela</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
