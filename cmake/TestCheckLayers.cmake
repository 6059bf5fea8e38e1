# Plants includes in a scratch source tree and checks that CheckLayers.cmake accepts the
# allowed ones and refuses an upward include and a widget header in the core.
set(root "${WORK_DIR}/layer-check")
file(REMOVE_RECURSE "${root}")

function(run_check expect_ok what)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root}
                          -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: refused, but should pass:\n${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "${what}: passed, but should be refused")
  endif()
  set(last_error "${err}" PARENT_SCOPE)
endfunction()

file(WRITE "${root}/shell/Top.h" "#pragma once\n")
file(WRITE "${root}/base/Low.h" "#pragma once\n")
file(WRITE "${root}/pixels/Bitmap.h" "#pragma once\n")
file(WRITE "${root}/render/Compose.cpp" "#include \"pixels/Bitmap.h\"\n#include \"base/Low.h\"\n")
file(WRITE "${root}/effects/Blur.h" "#pragma once\n#include \"render/Compose.h\"\n")
file(WRITE "${root}/render/Compose.h" "#pragma once\n")
file(WRITE "${root}/editing/Crop.cpp" "#include \"effects/Blur.h\"\n#include \"render/Compose.h\"\n")
file(WRITE "${root}/shell/Start.cpp" "#include \"base/Low.h\"\n#include \"pixels/Bitmap.h\"\n")
file(WRITE "${root}/shell/forms/Window.cpp" "#include <QWidget>\n#include \"shell/Top.h\"\n")
run_check(TRUE "downward includes")

file(WRITE "${root}/base/Wrong.cpp" "#include \"shell/Top.h\"\n")
run_check(FALSE "base including shell")
if(NOT last_error MATCHES "base/Wrong.cpp: base may not include shell/Top.h")
  message(FATAL_ERROR "the report does not name the file and the layers:\n${last_error}")
endif()
file(REMOVE "${root}/base/Wrong.cpp")

# The picture effects sit below the tools that apply them, the compositor below both.
file(WRITE "${root}/render/Up.cpp" "#include \"editing/Crop.h\"\n")
file(WRITE "${root}/editing/Crop.h" "#pragma once\n")
run_check(FALSE "render including editing")
if(NOT last_error MATCHES "render/Up.cpp: render may not include editing/Crop.h")
  message(FATAL_ERROR "the report does not name the file and the layers:\n${last_error}")
endif()
file(REMOVE "${root}/render/Up.cpp")
file(WRITE "${root}/effects/Up.cpp" "#include \"editing/Crop.h\"\n")
run_check(FALSE "effects including editing")
file(REMOVE "${root}/effects/Up.cpp")

file(WRITE "${root}/pixels/Up.cpp" "#include \"base/Low.h\"\n")
run_check(FALSE "pixels including base")
file(REMOVE "${root}/pixels/Up.cpp")

file(WRITE "${root}/render/Widgets.cpp" "#include <QPushButton>\n")
run_check(FALSE "a widget header in the core")
file(REMOVE_RECURSE "${root}")
