<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>erp-host</name>
    <message>
        <source>a opção %1 precisa de um valor</source>
        <translation>la opción %1 necesita un valor</translation>
    </message>
    <message>
        <source>--language deve ser 1, 2 ou 3, não &quot;%1&quot;</source>
        <translation>--language debe ser 1, 2 o 3, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--company deve ser um código de empresa positivo, não &quot;%1&quot;</source>
        <translation>--company debe ser un código de empresa positivo, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>opção desconhecida: %1</source>
        <translation>opción desconocida: %1</translation>
    </message>
    <message>
        <source>porta inválida: &quot;%1&quot;</source>
        <translation>puerto no válido: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>o driver QPSQL do Qt não está disponível</source>
        <translation>el controlador QPSQL de Qt no está disponible</translation>
    </message>
    <message>
        <source>não foi possível conectar ao banco %1 em %2:%3 como %4: %5</source>
        <translation>no se pudo conectar a la base de datos %1 en %2:%3 como %4: %5</translation>
    </message>
    <message>
        <source>não foi possível gravar os parâmetros da sessão: </source>
        <translation>no se pudieron grabar los parámetros de la sesión: </translation>
    </message>
    <message>
        <source>não foi possível definir a empresa da sessão: </source>
        <translation>no se pudo definir la empresa de la sesión: </translation>
    </message>
    <message>
        <source>a biblioteca %1 não existe</source>
        <translation>la biblioteca %1 no existe</translation>
    </message>
    <message>
        <source>não foi possível carregar a biblioteca %1: %2</source>
        <translation>no se pudo cargar la biblioteca %1: %2</translation>
    </message>
    <message>
        <source>a biblioteca %1 não exporta %2</source>
        <translation>la biblioteca %1 no exporta %2</translation>
    </message>
    <message>
        <source>LibExit falhou: %1</source>
        <translation>LibExit falló: %1</translation>
    </message>
    <message>
        <source>erro desconhecido</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>%1 deve ser um número de segundos de 0 a 86400 (0: sem limite), não &quot;%2&quot;</source>
        <translation>%1 debe ser un número de segundos de 0 a 86400 (0: sin límite), no &quot;%2&quot;</translation>
    </message>
    <message>
        <source>uso: erp-host [--host H] [--port N] [--dbname D] [--user PAPEL]
              [--statement-timeout SEGUNDOS] [--language 1|2|3] [--company N]
              [--non-modal] [--library CAMINHO] [--tour PASTA]
--statement-timeout SEGUNDOS: espera máxima por um comando (padrão:
              ERP_STATEMENT_TIMEOUT, senão 60; 0: sem limite).
--tour PASTA: percorre a solicitação de ponta a ponta, sem tela, com os dados de
              demonstração, e grava em PASTA uma imagem de cada tela e o relatório
              de fechamento em PDF.
Sem --host, --port, --dbname ou --user valem PGHOST, PGPORT, PGDATABASE, PGUSER,
PGSERVICE e os padrões do libpq. A senha vem de PGPASSWORD ou ~/.pgpass, nunca
da linha de comando.
</source>
        <translation>uso: erp-host [--host H] [--port N] [--dbname D] [--user ROL]
              [--statement-timeout SEGUNDOS] [--language 1|2|3] [--company N]
              [--non-modal] [--library RUTA] [--tour CARPETA]
--statement-timeout SEGUNDOS: espera máxima por un comando (por omisión:
              ERP_STATEMENT_TIMEOUT, si no 60; 0: sin límite).
--tour CARPETA: recorre la solicitud de punta a punta, sin pantalla, con los datos de
              demostración, y graba en CARPETA una imagen de cada pantalla y el informe
              de cierre en PDF.
Sin --host, --port, --dbname o --user valen PGHOST, PGPORT, PGDATABASE, PGUSER,
PGSERVICE y los valores por omisión de libpq. La contraseña viene de PGPASSWORD o
~/.pgpass, nunca de la línea de comandos.
</translation>
    </message>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Solicitud de Compra</translation>
    </message>
</context>
</TS>
