# Fails when a source below SOURCE_DIR includes a project header of a layer above its own
# (see Layers.cmake), or when a file outside a forms/ folder includes a QtWidgets header.
# Run by the build before the libraries compile, and by a test on a planted wrong include.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# The layer of a path relative to SOURCE_DIR: the longest layer folder that prefixes it.
function(layer_of relpath out)
  set(best "")
  set(best_index -1)
  set(index 0)
  foreach(layer IN LISTS KOLVANE_LAYERS)
    string(LENGTH "${layer}/" len)
    string(SUBSTRING "${relpath}" 0 ${len} head)
    if(head STREQUAL "${layer}/")
      string(LENGTH "${best}" best_len)
      if(len GREATER best_len)
        set(best "${layer}/")
        set(best_index ${index})
      endif()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${best_index} PARENT_SCOPE)
endfunction()

set(widget_headers
  QtWidgets QWidget QApplication QMainWindow QDialog QMessageBox QFileDialog QLabel QPushButton
  QLineEdit QCheckBox QRadioButton QListWidget QScrollArea QSplashScreen QToolBar QMenu QFrame
  QLayout QVBoxLayout QHBoxLayout QGridLayout QAbstractButton QComboBox QSpinBox QSlider
  QScrollBar QTextEdit QPlainTextEdit QGraphicsView QStyle QColorDialog QInputDialog
  QProgressDialog QTableWidget QTreeWidget QListView QTabWidget QGroupBox QDial)
string(JOIN "|" widget_alternatives ${widget_headers})

file(GLOB_RECURSE SOURCES RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
set(bad "")
foreach(rel IN LISTS SOURCES)
  layer_of("${rel}" own)
  if(own EQUAL -1)
    list(APPEND bad "${rel}: the folder is in no layer of cmake/Layers.cmake")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${rel}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    if(NOT rel MATCHES "(^|/)forms/" AND
       line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](QtWidgets/)?(${widget_alternatives})[>\"./]")
      list(APPEND bad "${rel}: a core file includes a QtWidgets header: ${line}")
    endif()
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      if(NOT EXISTS "${SOURCE_DIR}/${target}")
        continue()  # not a project header (or one relative to the file)
      endif()
      if(target MATCHES "(^|/)forms/" AND NOT rel MATCHES "(^|/)forms/")
        list(APPEND bad "${rel}: a core file includes a window header: ${target}")
      endif()
      layer_of("${target}" theirs)
      if(theirs GREATER own)
        list(GET KOLVANE_LAYERS ${own} own_name)
        list(GET KOLVANE_LAYERS ${theirs} their_name)
        list(APPEND bad "${rel}: ${own_name} may not include ${target} (${their_name} is above it)")
      endif()
    endif()
  endforeach()
endforeach()
if(bad)
  string(JOIN "\n" report ${bad})
  message(FATAL_ERROR "Includes against the layers (cmake/Layers.cmake):\n${report}")
endif()
