# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DLDD=<ldd> -DPROGRAMS=<a;b> -P linksnowidgets.cmake
# Each program loads Qt Gui (so that ldd is seen to list Qt at all) but
# neither Qt Widgets nor PrintSupport.
cmake_minimum_required(VERSION 3.25)
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${LDD} ${program} OUTPUT_VARIABLE libraries RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "ldd ${program} failed")
  endif()
  message("${program}:\n${libraries}")
  if(NOT libraries MATCHES "libQt6Gui")
    message(FATAL_ERROR "${program} does not load Qt Gui: ldd lists no Qt here")
  endif()
  if(libraries MATCHES "libQt6(Widgets|PrintSupport)")
    message(FATAL_ERROR "${program} loads libQt6${CMAKE_MATCH_1}")
  endif()
endforeach()
