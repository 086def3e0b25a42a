cmake_minimum_required(VERSION 3.25)
# No object of the module library or of the host initialises a static
# object at run time:
#   cmake -DOBJETOS=<file listing the object files> -DNM=<nm> -DCARGA=<load step's objects, | between> -P check_inicializacao.cmake
# The library's load step builds the dialogs from its own initialiser, and
# the order in which the initialisers of the other objects run is the link
# line's, which nothing in the code can see. So every object must be ready
# before any code of it runs: constants the compiler initialises, or
# function-local statics, never a namespace-scope or class-static object
# with a dynamic initialiser (nm shows its _GLOBAL__sub_I_ function).
#
# The one exception is a resource file rcc generates: its initialiser only
# registers the embedded files, and the load step registers them itself
# first (Q_INIT_RESOURCE, which Qt ignores when the same data is already
# registered). It is let through only while the load step's object calls
# that resource's qInitResources_<name> (the host's main() is its own load
# step: it registers the host's icons before anything else).
file(STRINGS "${OBJETOS}" objetos)
list(REMOVE_DUPLICATES objetos)
if(NOT objetos)
  message(FATAL_ERROR "no object files listed in ${OBJETOS}")
endif()

# What the load step's objects call ("|" between them).
string(REPLACE "|" ";" carga "${CARGA}")
set(chamadas_da_carga)
foreach(objeto IN LISTS carga)
  execute_process(COMMAND "${NM}" -C -u "${objeto}" OUTPUT_VARIABLE chamadas RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "nm failed on the load step's object ${objeto}")
  endif()
  string(APPEND chamadas_da_carga "${chamadas}")
endforeach()

foreach(objeto IN LISTS objetos)
  if(NOT EXISTS "${objeto}")
    message(FATAL_ERROR "${objeto}: not built")
  endif()
endforeach()
# One nm for every object: "object:address type symbol" lines.
execute_process(COMMAND "${NM}" -A ${objetos} OUTPUT_VARIABLE simbolos RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "nm failed on the objects")
endif()
# A sanitizer's own constructors carry a priority (_GLOBAL__sub_I_00099_...);
# those of the code's static objects do not.
string(REGEX MATCHALL "[^\n]*:[0-9a-f]* *[tT] _GLOBAL__sub_I_[^\n]*" inicializadores "${simbolos}")
list(FILTER inicializadores EXCLUDE REGEX "_GLOBAL__sub_I_[0-9][0-9][0-9][0-9][0-9]_")
set(com_inicializador)
foreach(linha IN LISTS inicializadores)
  string(REGEX REPLACE ":[0-9a-f]* *[tT] _GLOBAL__sub_I_.*$" "" objeto "${linha}")
  list(APPEND com_inicializador "${objeto}")
endforeach()
list(REMOVE_DUPLICATES com_inicializador)

set(erros)
set(recursos)
foreach(objeto IN LISTS com_inicializador)
  get_filename_component(nome "${objeto}" NAME)
  if(nome MATCHES "^qrc_(.+)\\.cpp\\.o$")
    set(recurso "${CMAKE_MATCH_1}")
    if(chamadas_da_carga MATCHES "qInitResources_${recurso}\\(")
      list(APPEND recursos "${recurso}")
      continue()
    endif()
    list(APPEND erros "${objeto}: the embedded resource ${recurso} is not registered by the load step (Q_INIT_RESOURCE(${recurso}))")
    continue()
  endif()
  # Where to look: the static data it defines, demangled.
  execute_process(COMMAND "${NM}" -C --defined-only "${objeto}" OUTPUT_VARIABLE dados)
  string(REGEX MATCHALL "\n[0-9a-f]+ [bBdD] [^\n]*" dados "\n${dados}")
  list(FILTER dados EXCLUDE REGEX "guard variable|__dso_handle|qt_meta|vtable|typeinfo")
  list(TRANSFORM dados REPLACE "^\n[0-9a-f]+ [bBdD] " "")
  list(JOIN dados ", " dados)
  list(APPEND erros "${objeto}: a static object initialised at run time (static data in it: ${dados})")
endforeach()

if(erros)
  list(JOIN erros "\n" texto)
  message(FATAL_ERROR "${texto}")
endif()
list(LENGTH objetos n)
message(STATUS "${n} objects, none initialised at run time; resources registered by the load step: ${recursos}")
