# Checks who includes whom: run as a test (cmake -DROOT=... -DRULES=... -P CheckLayering.cmake).
# RULES is the file written at configure time: for each program folder the folders it may include
# (itself and what it links, directly or not).
cmake_minimum_required(VERSION 3.25)
include(${RULES})
set(failures "")

function(lumav_includes file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
    list(APPEND found "${inc}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Program folders include only the folders they link.
foreach(folder IN LISTS LUMAV_PROGRAM_FOLDERS)
  file(GLOB_RECURSE files ${ROOT}/LumavOrbital/${folder}/*.cpp ${ROOT}/LumavOrbital/${folder}/*.h)
  foreach(f IN LISTS files)
    lumav_includes(${f} incs)
    foreach(inc IN LISTS incs)
      if(inc MATCHES "^LumavOrbital/([a-z0-9]+)/")
        set(target ${CMAKE_MATCH_1})
        if(NOT target IN_LIST LUMAV_ALLOWED_${folder})
          list(APPEND failures "${f}: ${folder} may not include ${inc}")
        endif()
      endif()
      # Model files never include a form: what a run shows or reads goes through the run panel.
      if(NOT folder MATCHES "^(mainwindow|settings)$" AND NOT f MATCHES "/forms/" AND inc MATCHES "/[Ff]rm[A-Z][^/]*\\.h$")
        list(APPEND failures "${f}: a model file may not include the form ${inc}")
      endif()
      # The drawing library is reached through its interface and the class server alone.
      if(inc MATCHES "^platform/view/" OR (inc MATCHES "^aDll/" AND NOT inc MATCHES "^aDll/api/(clsLumavDraw|DrawVariant)\\.h$"))
        list(APPEND failures "${f}: the program's folders do not include ${inc}")
      endif()
    endforeach()
  endforeach()
endforeach()

# The shared sources, the platform and the drawing library include no program folder; the form
# model knows no widget.
file(GLOB_RECURSE low ${ROOT}/shared/*.cpp ${ROOT}/shared/*.h ${ROOT}/platform/*.cpp ${ROOT}/platform/*.h
     ${ROOT}/aDll/*.cpp ${ROOT}/aDll/*.h)
foreach(f IN LISTS low)
  lumav_includes(${f} incs)
  foreach(inc IN LISTS incs)
    if(inc MATCHES "^LumavOrbital/")
      list(APPEND failures "${f}: may not include ${inc}")
    endif()
    if(f MATCHES "/(shared|platform)/" AND NOT f MATCHES "/platform/view/" AND inc MATCHES "^aDll/")
      list(APPEND failures "${f}: may not include ${inc}")
    endif()
    if(NOT f MATCHES "/platform/view/" AND inc MATCHES "^platform/view/")
      list(APPEND failures "${f}: only the program's main includes the view")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Layering broken:\n${text}")
endif()
message(STATUS "Layering holds")
