# Every C++ source of the tree as clang-format writes it:
#   cmake -DCLANG_FORMAT=clang-format -DRAIZ=<source tree> -P check_format.cmake
cmake_minimum_required(VERSION 3.25)
set(fontes)
foreach(pasta platform data framework dialogs errors batches requests module host bench tests cmake)
  file(GLOB_RECURSE achados "${RAIZ}/${pasta}/*.h" "${RAIZ}/${pasta}/*.cpp")
  list(APPEND fontes ${achados})
endforeach()
if(NOT fontes)
  message(FATAL_ERROR "no sources under ${RAIZ}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${fontes}
                WORKING_DIRECTORY ${RAIZ} RESULT_VARIABLE rc ERROR_VARIABLE erros)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "not in the house style (run clang-format -i on these files):\n${erros}")
endif()
list(LENGTH fontes n)
message(STATUS "${n} sources in the house style")
