# Checks that every file of a core layer includes only headers of its own layer or of the layers
# below it, so that an upward use fails even when it needs no linking (a header-only use).
#
#   cmake -DCORE=<src/core> "-DLAYERS=platform;base;..." -P check_layers.cmake
#
# LAYERS lists the layers bottom up, as src/core/CMakeLists.txt builds them.

set(failures "")
list(LENGTH LAYERS count)
foreach(layer IN LISTS LAYERS)
  list(FIND LAYERS ${layer} level)
  file(GLOB_RECURSE files "${CORE}/${layer}/*.h" "${CORE}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target ${line})
      list(FIND LAYERS ${target} targetLevel)
      if(targetLevel EQUAL -1)
        string(APPEND failures "${file}: ${line}: not a core layer\n")
      elseif(targetLevel GREATER level)
        string(APPEND failures "${file}: ${line}: ${layer} may not use ${target}, a layer above it\n")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB folders LIST_DIRECTORIES true "${CORE}/*")
foreach(folder IN LISTS folders)
  get_filename_component(name ${folder} NAME)
  if(IS_DIRECTORY ${folder})
    list(FIND LAYERS ${name} known)
    if(known EQUAL -1)
      string(APPEND failures "${folder}: a folder that is no layer\n")
    endif()
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "Core layers used upwards:\n${failures}")
endif()
message(STATUS "${count} core layers, every include downwards or within its layer")
