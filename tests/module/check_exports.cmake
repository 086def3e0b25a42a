# The module library must export exactly DBSync, ex_solicitacao_compra_usuario
# and LibExit. Symbols the linker defines for every shared object (_init,
# _fini, _edata, _end, __bss_start) are not ours and are ignored.
#   cmake -DLIBRARY=path/libsolicitacaocompra.so -P check_exports.cmake
if(NOT EXISTS "${LIBRARY}")
  message(FATAL_ERROR "library not found: ${LIBRARY}")
endif()
execute_process(COMMAND nm -D --defined-only "${LIBRARY}"
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${out}")
set(names)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] (.+)$")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^(_init|_fini|_edata|_end|__bss_start)$")
      list(APPEND names "${name}")
    endif()
  endif()
endforeach()
list(SORT names)
set(expected DBSync LibExit ex_solicitacao_compra_usuario)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exports are [${names}], expected [${expected}]")
endif()
message(STATUS "exports: ${names}")
