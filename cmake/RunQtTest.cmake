# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one QtTest program of the Windows build under Wine, where what it writes to its
# standard output is lost: the log goes to a file, which is then shown to CTest.
# Whatever the program writes to its standard streams goes to a file as well, never to a
# pipe: the Wine processes that the first program of a run starts (services.exe,
# explorer.exe and the like) inherit its standard error and live on after it, and a pipe
# they hold open would keep this script waiting after the program itself has ended.
#   cmake -DTEST=<program> -DLOG=<file> -DEMULATOR=<a|b|c> -P RunQtTest.cmake
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE "${LOG}" "${LOG}.stderr")
execute_process(COMMAND ${emulator} "${TEST}" -o "${LOG},txt" RESULT_VARIABLE rc
  OUTPUT_FILE "${LOG}.stderr" ERROR_FILE "${LOG}.stderr")
foreach(file IN ITEMS "${LOG}" "${LOG}.stderr")
  if(EXISTS "${file}")
    file(READ "${file}" text)
    if(NOT text STREQUAL "")
      message("${text}")
    endif()
  endif()
endforeach()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST} ended with ${rc}")
endif()
