<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>erp-host</name>
    <message>
        <source>a opção %1 precisa de um valor</source>
        <translation>the option %1 needs a value</translation>
    </message>
    <message>
        <source>--language deve ser 1, 2 ou 3, não &quot;%1&quot;</source>
        <translation>--language must be 1, 2 or 3, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--company deve ser um código de empresa positivo, não &quot;%1&quot;</source>
        <translation>--company must be a positive company code, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>opção desconhecida: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>porta inválida: &quot;%1&quot;</source>
        <translation>invalid port: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>o driver QPSQL do Qt não está disponível</source>
        <translation>Qt&apos;s QPSQL driver is not available</translation>
    </message>
    <message>
        <source>não foi possível conectar ao banco %1 em %2:%3 como %4: %5</source>
        <translation>could not connect to the database %1 on %2:%3 as %4: %5</translation>
    </message>
    <message>
        <source>não foi possível gravar os parâmetros da sessão: </source>
        <translation>could not write the session settings: </translation>
    </message>
    <message>
        <source>não foi possível definir a empresa da sessão: </source>
        <translation>could not set the session&apos;s company: </translation>
    </message>
    <message>
        <source>a biblioteca %1 não existe</source>
        <translation>the library %1 does not exist</translation>
    </message>
    <message>
        <source>não foi possível carregar a biblioteca %1: %2</source>
        <translation>could not load the library %1: %2</translation>
    </message>
    <message>
        <source>a biblioteca %1 não exporta %2</source>
        <translation>the library %1 does not export %2</translation>
    </message>
    <message>
        <source>LibExit falhou: %1</source>
        <translation>LibExit failed: %1</translation>
    </message>
    <message>
        <source>erro desconhecido</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>%1 deve ser um número de segundos de 0 a 86400 (0: sem limite), não &quot;%2&quot;</source>
        <translation>%1 must be a number of seconds from 0 to 86400 (0: no limit), not &quot;%2&quot;</translation>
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
        <translation>usage: erp-host [--host H] [--port N] [--dbname D] [--user ROLE]
              [--statement-timeout SECONDS] [--language 1|2|3] [--company N]
              [--non-modal] [--library PATH] [--tour FOLDER]
--statement-timeout SECONDS: longest wait for one statement (default:
              ERP_STATEMENT_TIMEOUT, else 60; 0: no limit).
--tour FOLDER: walks a request from end to end, without a display, on the demo
              data, and writes into FOLDER a picture of each screen and the closing
              report as a PDF.
Without --host, --port, --dbname or --user, PGHOST, PGPORT, PGDATABASE, PGUSER,
PGSERVICE and libpq's defaults apply. The password comes from PGPASSWORD or
~/.pgpass, never from the command line.
</translation>
    </message>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Purchase Request</translation>
    </message>
</context>
</TS>
