# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into PREFIX and asks man, as a user would, which page it
# shows under a Greek locale and under any other: the Greek page and the
# English one, each where the installation put it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()
set(pages ${PREFIX}/${MANDIR})
foreach(case "el_GR.UTF-8|${pages}/el/man1/arkopel.1" "el|${pages}/el/man1/arkopel.1"
    "C|${pages}/man1/arkopel.1" "en_GB.UTF-8|${pages}/man1/arkopel.1")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 locale)
  list(GET case 1 expected)
  # MANPATH, as a user's set-up gives it: man looks for a language's pages
  # beside each folder of MANPATH (not beside one given with -M).
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANPATH=${pages} LANGUAGE= ${MAN} -L ${locale} -w arkopel
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT found STREQUAL expected)
    message(FATAL_ERROR "under ${locale} man finds \"${found}\" (${status}), not ${expected}")
  endif()
endforeach()
# The Greek page, as man shows it, is the Greek one (groff writes accented
# letters in other code points, bold and italics by overstriking: an
# unaccented phrase in plain type).
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANPATH=${pages} LANGUAGE= ${MAN} -L el_GR.UTF-8 -E UTF-8 -Tutf8 arkopel
  OUTPUT_VARIABLE shown RESULT_VARIABLE status)
# Justified lines widen the spaces between words.
string(REGEX REPLACE " +" " " shown "${shown}")
string(FIND "${shown}" "σε RTF" greek)
if(NOT status EQUAL 0 OR greek LESS 0)
  message(FATAL_ERROR "man -L el_GR.UTF-8 arkopel does not show the Greek page")
endif()
