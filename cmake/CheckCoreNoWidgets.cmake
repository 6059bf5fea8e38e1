# Fails when a core source (anything below SOURCE_DIR outside a forms/ folder) includes
# a QtWidgets header.
file(GLOB_RECURSE SOURCES ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(FILTER SOURCES EXCLUDE REGEX "/forms/")
set(widget_headers
  QtWidgets QWidget QApplication QMainWindow QDialog QMessageBox QFileDialog QLabel QPushButton
  QLineEdit QCheckBox QRadioButton QListWidget QScrollArea QSplashScreen QToolBar QMenu QFrame
  QLayout QVBoxLayout QHBoxLayout QGridLayout QAbstractButton QComboBox QSpinBox QSlider
  QScrollBar QTextEdit QPlainTextEdit QGraphicsView QStyle QColorDialog QInputDialog QProgressDialog)
string(JOIN "|" alternatives ${widget_headers})
set(bad "")
foreach(file IN LISTS SOURCES)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](QtWidgets/)?(${alternatives})[>\"./]")
  if(lines)
    list(APPEND bad "${file}: ${lines}")
  endif()
endforeach()
if(bad)
  string(JOIN "\n" report ${bad})
  message(FATAL_ERROR "Core sources must not include QtWidgets headers:\n${report}")
endif()
