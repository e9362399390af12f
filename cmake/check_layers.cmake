# Fails when a layer links to a layer it may not use, when an include reaches a layer
# that the including one does not link to (directly or through the layers it links
# to), or when the core includes a stream header.
#   cmake -DSOURCE_DIR=<src> [-DLINKS_FILE=<file>] -P check_layers.cmake
# LINKS_FILE holds the link graph of the built targets, one
# set(ZELTA_LINKS_<layer> <libraries linked>) a layer, as src/CMakeLists.txt writes it
# (zelta_NAME for our own libraries, anything else is not ours to judge);
# without it the graph is the one cmake/layers.cmake allows. A file in
# SOURCE_DIR/<layer>/ belongs to that layer; a file in SOURCE_DIR itself is the
# program, which may include any layer. An include is resolved the way the compiler
# does it (a quoted one first beside the including file, then from SOURCE_DIR), so
# "../x/y.hpp" is judged by where it lands. Includes that land outside SOURCE_DIR are
# not ours to judge.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR not given")
endif()
file(REAL_PATH "${SOURCE_DIR}" root)
set(faults "")

# The links: what the targets do, or what the layers allow.
foreach(layer IN LISTS ZELTA_LAYERS)
  set(links_${layer} ${ZELTA_LAYER_USES_${layer}})
endforeach()
if(LINKS_FILE)
  include("${LINKS_FILE}")
  foreach(layer IN LISTS ZELTA_LAYERS)
    if(NOT DEFINED ZELTA_LINKS_${layer})
      continue()  # no target: a layer without sources
    endif()
    set(links_${layer} "")
    # A private link of a static library is passed on as $<LINK_ONLY:...> too.
    set(libraries "")
    foreach(library IN LISTS ZELTA_LINKS_${layer})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
      list(APPEND libraries "${library}")
    endforeach()
    list(REMOVE_DUPLICATES libraries)
    foreach(library IN LISTS libraries)
      if(NOT library MATCHES "^zelta_(.+)$")
        continue()
      endif()
      set(used ${CMAKE_MATCH_1})
      list(APPEND links_${layer} ${used})
      if(NOT used IN_LIST ZELTA_LAYER_USES_${layer})
        string(JOIN ", " allowed ${ZELTA_LAYER_USES_${layer}})
        string(APPEND faults "  zelta_${layer} links zelta_${used}: ${layer} may not use ${used}"
                             " (it may use: ${allowed})\n")
      endif()
    endforeach()
  endforeach()
endif()

# What each layer reaches through its links.
foreach(layer IN LISTS ZELTA_LAYERS)
  set(reach ${layer})
  set(todo ${links_${layer}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND todo ${links_${next}})
    endif()
  endwhile()
  set(reach_${layer} ${reach})
endforeach()

# Sets <out> to the layer of the file at <path> (under root): its folder's name, "."
# for the program, or "" when src/<dir>/ is no layer.
function(layer_of path out)
  file(RELATIVE_PATH rel "${root}" "${path}")
  string(FIND "${rel}" "/" slash)
  if(slash EQUAL -1)
    set(${out} "." PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${rel}" 0 ${slash} dir)
  if(dir IN_LIST ZELTA_LAYERS)
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false "${root}/*.cpp" "${root}/*.hpp" "${root}/*.h")
list(SORT files)
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel "${root}" "${file}")
  layer_of("${file}" from)
  if(from STREQUAL "")
    string(APPEND faults "  ${rel}: its folder is no layer (the layers: ${ZELTA_LAYERS})\n")
    continue()
  endif()
  get_filename_component(here "${file}" DIRECTORY)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[\"<]([^\">]+)[\">]" _ "${line}")
    set(name "${CMAKE_MATCH_1}")
    string(SUBSTRING "${CMAKE_MATCH_0}" 0 1 delimiter)
    if(from STREQUAL "core" AND delimiter STREQUAL "<" AND name IN_LIST ZELTA_CORE_FORBIDDEN_HEADERS)
      string(APPEND faults "  ${rel}: <${name}>: the core includes no stream header\n")
      continue()
    endif()
    set(target "")
    if(delimiter STREQUAL "\"" AND EXISTS "${here}/${name}")
      file(REAL_PATH "${here}/${name}" target)
    elseif(EXISTS "${root}/${name}")
      file(REAL_PATH "${root}/${name}" target)
    endif()
    if(target STREQUAL "")
      continue()
    endif()
    string(FIND "${target}" "${root}/" inside)
    if(NOT inside EQUAL 0)
      continue()
    endif()
    layer_of("${target}" to)
    if(to STREQUAL "" OR from STREQUAL ".")
      continue()  # a stray folder is reported where its files are checked
    endif()
    if(to STREQUAL ".")
      string(APPEND faults "  ${rel}: \"${name}\": ${from} may not include the program\n")
    elseif(NOT to IN_LIST reach_${from})
      string(JOIN ", " reached ${reach_${from}})
      string(APPEND faults "  ${rel}: \"${name}\": ${from} may not include ${to}"
                           " (${from} reaches ${reached})\n")
    endif()
  endforeach()
endforeach()

if(NOT faults STREQUAL "")
  message(NOTICE "Links and includes against the layers (cmake/layers.cmake):\n${faults}")
  message(FATAL_ERROR "the layer check failed")
endif()
