cmake_minimum_required(VERSION 3.25)
# Where statement text may live:
#   cmake -DRAIZ=<source tree> -P check_sql.cmake
# In product code, text that starts a statement or one of its clauses is
# written only in a folder's *Sql.cpp / *Sql.h files; and no product file
# writes a form only PostgreSQL knows (casts with ::, DO blocks, CALL,
# date_trunc, interval literals, sysdate(), octet_length): those come from
# db::Dialect. The host stands in for the ERP and speaks to its own
# database; only the first rule holds for it.
set(_pastas data framework dialogs errors batches requests module host)
set(_inicio "^\"[ (]*((select|where|from|union)( |\"|$)|insert +into |update +[a-z_.]+ +set |delete +from |call |do +[$][$]|with +[a-z_]+ +as |order +by |group +by |and *[(])")
set(_postgres "(::[a-z]|do +[$][$]|date_trunc|interval '|^\" *call |sysdate[(][)]|octet_length)")

set(erros)
foreach(pasta IN LISTS _pastas)
  file(GLOB fontes "${RAIZ}/${pasta}/*.h" "${RAIZ}/${pasta}/*.cpp")
  if(NOT fontes)
    list(APPEND erros "${pasta}: no sources found")
  endif()
  foreach(fonte IN LISTS fontes)
    file(RELATIVE_PATH nome "${RAIZ}" "${fonte}")
    set(arquivo_sql OFF)
    if(fonte MATCHES "Sql\\.(h|cpp)$")
      set(arquivo_sql ON)
    endif()
    file(READ "${fonte}" texto)
    # Lines as list items: the text's own semicolons are kept aside first.
    string(REPLACE ";" "<pv>" texto "${texto}")
    string(REPLACE "\n" ";" linhas "${texto}")
    set(numero 0)
    foreach(linha IN LISTS linhas)
      math(EXPR numero "${numero} + 1")
      if(linha MATCHES "^[ \t]*//")
        continue()
      endif()
      string(REGEX MATCHALL "\"([^\"\\\\]|\\\\.)*\"" literais "${linha}")
      foreach(literal IN LISTS literais)
        string(TOLOWER "${literal}" minusculo)
        if(NOT arquivo_sql AND minusculo MATCHES "${_inicio}")
          list(APPEND erros "${nome}:${numero}: statement text outside the folder's SQL files: ${literal}")
        endif()
        if(NOT pasta STREQUAL "host" AND minusculo MATCHES "${_postgres}")
          list(APPEND erros "${nome}:${numero}: a PostgreSQL-only form, ask db::Dialect: ${literal}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(erros)
  list(JOIN erros "\n" texto)
  string(REPLACE "<pv>" ";" texto "${texto}")
  message(FATAL_ERROR "${texto}")
endif()
message(STATUS "statement text only in the SQL files, PostgreSQL forms only through the dialect")
