# SPDX-License-Identifier: GPL-3.0-or-later
# Test helpers shared by every folder: GoogleTest for code without widgets,
# QtTest for widgets; both run through CTest, headless.
include(GoogleTest)

# Tests never touch the real home folder: settings and data go to a folder of the build.
set(ARKOPEL_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${ARKOPEL_TEST_HOME})
# Under Wine the window tests use the Windows platform itself, on the
# virtual display that scripts/test-windows starts.
if(WIN32)
  set(ARKOPEL_TEST_ENV "QT_QPA_PLATFORM=windows")
  # Listing a program's tests runs it: under Wine, at test time, not while building.
  set(ARKOPEL_GTEST_DISCOVERY PRE_TEST)
else()
  set(ARKOPEL_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "HOME=${ARKOPEL_TEST_HOME}"
    "XDG_CONFIG_HOME=${ARKOPEL_TEST_HOME}/.config"
    "XDG_DATA_HOME=${ARKOPEL_TEST_HOME}/.local/share"
    "XDG_CACHE_HOME=${ARKOPEL_TEST_HOME}/.cache")
  set(ARKOPEL_GTEST_DISCOVERY POST_BUILD)
endif()
# Under the sanitizers: a stack trace for undefined behaviour too, and the checks that are
# off by default (a use of a returned function's locals, an order of static initialisation
# that happens to work). Leaks are reported: the tests end with none, Qt's included.
if(ARKOPEL_SANITIZE)
  list(APPEND ARKOPEL_TEST_ENV
    "ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
    "UBSAN_OPTIONS=print_stacktrace=1")
endif()

# arkopel_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
function(arkopel_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "${ARKOPEL_TEST_ENV}"
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE ${ARKOPEL_GTEST_DISCOVERY})
endfunction()

# arkopel_add_qttest(<name> SOURCES <files...> LIBS <targets...>)
function(arkopel_add_qttest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DTEST=$<TARGET_FILE:${name}>
      -DLOG=${CMAKE_CURRENT_BINARY_DIR}/${name}.log "-DEMULATOR=${emulator}"
      -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/RunQtTest.cmake)
    # One window test at a time under Wine: on one display without a window manager,
    # each program's windows take the activation from the others', and a test waiting
    # for its own window to become active, or for the focus in it, fails.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine_display)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARKOPEL_TEST_ENV}" TIMEOUT 300)
endfunction()
