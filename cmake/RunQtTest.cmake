# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one QtTest program of the Windows build under Wine, where what it writes to its
# standard output is lost: the log goes to a file, which is then shown to CTest.
#   cmake -DTEST=<program> -DLOG=<file> -DEMULATOR=<a|b|c> -P RunQtTest.cmake
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE "${LOG}")
execute_process(COMMAND ${emulator} "${TEST}" -o "${LOG},txt" RESULT_VARIABLE rc)
if(EXISTS "${LOG}")
  file(READ "${LOG}" text)
  message("${text}")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST} ended with ${rc}")
endif()
