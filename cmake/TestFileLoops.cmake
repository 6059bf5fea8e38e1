# Runs scripts/file-loops.py over src/ (no circle of files or of folders may be there), and
# over a scratch tree with one of each planted, which it must find and name.
function(run_loops dir expect_ok what)
  execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/scripts/file-loops.py ${dir}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: circles found (break each with a forward declaration, or "
                        "move the declaration to the file or folder that owns it):\n${out}${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "${what}: no circle found, but one is planted")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

run_loops(${SOURCE_DIR}/src TRUE "src")

set(root "${WORK_DIR}/file-loops")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/web/Settings.h" "#pragma once\n#include \"web/Dialog.h\"\n")
file(WRITE "${root}/web/Dialog.h" "#pragma once\n")
file(WRITE "${root}/web/Dialog.cpp" "#include \"web/Dialog.h\"\n#include \"web/Settings.h\"\n")
run_loops(${root} FALSE "a header including its includer")
if(NOT last_output MATCHES "circle: web/Dialog -> web/Settings")
  message(FATAL_ERROR "the report does not name the files:\n${last_output}")
endif()

file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/web/Escape.h" "#pragma once\n#include \"web/html/Page.h\"\n")
file(WRITE "${root}/web/html/Page.h" "#pragma once\n")
file(WRITE "${root}/web/html/Page.cpp" "#include \"web/html/Page.h\"\n#include \"web/Escape.h\"\n")
run_loops(${root} FALSE "two folders including each other")
if(NOT last_output MATCHES "folder circle: web -> web/html")
  message(FATAL_ERROR "the report does not name the folders:\n${last_output}")
endif()
file(REMOVE_RECURSE "${root}")
