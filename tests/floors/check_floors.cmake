# Checks the floors of the source tree: an include only ever points to the same folder or a
# lower floor, and QtWidgets/QtGui are included only under gui/ (and by the widget tests and
# the benchmarks).
#
#   cmake -DROOT=<source tree> [-DQT_GUI_HEADERS=<dir;dir>] -P check_floors.cmake
#
# QT_GUI_HEADERS names the QtGui and QtWidgets include folders, separated by "|"; every header
# there is a class the core must not use. Without it only the module prefixes ("QtGui/...")
# are caught.

# Lowest first. Folders on one line share a floor and may not include each other.
set(floors
  "common"
  "platform"
  "datafiles"
  "engine"
  "userindex"
  "net"
  "display"
  "report"
  "backtest"
  "app"
  "gui/platform"
  "gui/windows"
  "gui/main"
  "gui/program"
  "cli|bench|fuzz")
# Where widgets may be included, besides gui/.
set(widget_folders "gui" "tests/gui" "bench")

if(NOT ROOT)
  message(FATAL_ERROR "ROOT not set")
endif()

# The floor of a path relative to ROOT: its rank (-1 when it is on no floor) and its folder.
function(floor_of path out_rank out_folder)
  set(rank 0)
  set(best_rank -1)
  set(best_folder "")
  set(best_len 0)
  foreach(level ${floors})
    string(REPLACE "|" ";" folders "${level}")
    foreach(folder ${folders})
      string(LENGTH "${folder}/" len)
      string(SUBSTRING "${path}" 0 ${len} head)
      if(head STREQUAL "${folder}/" AND len GREATER best_len)
        set(best_rank ${rank})
        set(best_folder ${folder})
        set(best_len ${len})
      endif()
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out_rank} ${best_rank} PARENT_SCOPE)
  set(${out_folder} "${best_folder}" PARENT_SCOPE)
endfunction()

# Class headers of QtGui and QtWidgets.
set(gui_headers "")
string(REPLACE "|" ";" gui_header_dirs "${QT_GUI_HEADERS}")
foreach(dir ${gui_header_dirs})
  file(GLOB names RELATIVE "${dir}" "${dir}/Q*")
  list(APPEND gui_headers ${names})
endforeach()
list(REMOVE_DUPLICATES gui_headers)

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
set(faults "")
foreach(src ${sources})
  # Build trees, fixtures of this very check and test data are not code of the program.
  if(src MATCHES "^(build[^/]*|tests/floors|tests/data)/" OR src MATCHES "/CMakeFiles/|_autogen/")
    continue()
  endif()
  floor_of("${src}" src_rank src_folder)
  set(widgets_allowed FALSE)
  foreach(w ${widget_folders})
    if(src MATCHES "^${w}/")
      set(widgets_allowed TRUE)
    endif()
  endforeach()
  file(STRINGS "${ROOT}/${src}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(inc "${CMAKE_MATCH_1}")
      if(src_rank LESS 0)
        continue() # tests and tools may include any floor
      endif()
      floor_of("${inc}" inc_rank inc_folder)
      if(inc_rank LESS 0 OR inc_folder STREQUAL src_folder)
        continue()
      endif()
      if(inc_rank GREATER src_rank OR inc_rank EQUAL src_rank)
        list(APPEND faults "${src}: includes \"${inc}\" from floor ${inc_folder}, not below ${src_folder}")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(inc "${CMAKE_MATCH_1}")
      if(widgets_allowed)
        continue()
      endif()
      set(name "${inc}")
      if(inc MATCHES "^(QtGui|QtWidgets|QtPrintSupport)(/|$)")
        list(APPEND faults "${src}: includes <${inc}> outside gui/")
        continue()
      endif()
      if(inc MATCHES "^Q[A-Za-z]+$")
        list(FIND gui_headers "${inc}" found)
        if(found GREATER -1)
          list(APPEND faults "${src}: includes <${inc}> (QtGui/QtWidgets) outside gui/")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the floors:\n${text}")
endif()
message(STATUS "floors: ${ROOT} keeps its floors")
