# How the tests are registered with CTest, for tests/ and the tools that bring a test of their own.
find_package(GTest REQUIRED)
include(GoogleTest)

# Every test carries two labels: its kind and the name of its folder (math, collision, e2e, ...), so that
# `ctest -L unit` runs one kind and `ctest -L collision` one subsystem. The kinds:
#   unit  the game's code in process, or its programs run on files: no display and no GL context
#   gl    drawing through a real OpenGL context (offscreen Mesa)
#   e2e   the real game under the test X server
# A test that runs longer than its kind's limit is stopped as hung. On two cores beside two simulators
# drawing in a loop the slowest of each kind took 3.4 s (unit), 12 s (gl) and 37 s (e2e): the limits leave
# five times that and more for a slower machine (an end-to-end test keeps the 300 s the test command gave
# every test). The sanitizers make the programs up to four and a half times slower.
set(TEST_SECONDS_unit 30)
set(TEST_SECONDS_gl 60)
set(TEST_SECONDS_e2e 300)
if(GAME_SANITIZE)
  set(TEST_SLOWDOWN 4)
else()
  set(TEST_SLOWDOWN 1)
endif()

# The tests' temporary files (GoogleTest's TempDir) go into the build's own folder, so that two builds'
# tests never meet in /tmp.
set(TEST_TEMP_DIR ${CMAKE_BINARY_DIR}/test-temp)
file(MAKE_DIRECTORY ${TEST_TEMP_DIR})

# test_limits(PREFIX KIND [SECONDS]): what a test of that kind in the current folder carries, in
# PREFIX_LABELS (its kind and its folder), PREFIX_SECONDS (its kind's time limit, or SECONDS when given)
# and PREFIX_LOCK (the X server's lock, for the end-to-end tests).
function(test_limits prefix kind)
  if(NOT DEFINED TEST_SECONDS_${kind})
    message(FATAL_ERROR "a test's kind is unit, gl or e2e, not ${kind}")
  endif()
  set(seconds ${TEST_SECONDS_${kind}})
  if(ARGC GREATER 2)
    set(seconds ${ARGV2})
  endif()
  math(EXPR seconds "${seconds} * ${TEST_SLOWDOWN}")
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(labels ${kind})
  if(NOT folder STREQUAL kind)
    list(APPEND labels ${folder})
  endif()
  # End-to-end tests share the one X server (its pointer, focus and screen): they hold its lock, so that
  # `ctest -j` runs them one at a time beside everything else.
  set(lock "")
  if(kind STREQUAL "e2e")
    set(lock xserver)
  endif()
  set(${prefix}_LABELS ${labels} PARENT_SCOPE)
  set(${prefix}_SECONDS ${seconds} PARENT_SCOPE)
  set(${prefix}_LOCK ${lock} PARENT_SCOPE)
endfunction()

# label_test(NAME KIND [SECONDS]): gives a test registered by add_test its labels, time limit and lock.
function(label_test name kind)
  test_limits(test ${kind} ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS "${test_LABELS}" TIMEOUT ${test_SECONDS}
                       ENVIRONMENT TEST_TMPDIR=${TEST_TEMP_DIR}/)
  if(test_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${test_LOCK})
  endif()
endfunction()

# discover_tests(TARGET KIND): registers each test of a GoogleTest executable with CTest, with its labels,
# time limit and lock, run from the game's data folder; but for those its TESTS_LEFT_OUT property names (a
# negative GoogleTest filter).
function(discover_tests target kind)
  test_limits(test ${kind})
  # CTest adds up the labels of every LABELS it is given: so the two pass through gtest_discover_tests,
  # which cannot pass a list as one value.
  set(properties TIMEOUT ${test_SECONDS} ENVIRONMENT TEST_TMPDIR=${TEST_TEMP_DIR}/)
  foreach(label ${test_LABELS})
    list(APPEND properties LABELS ${label})
  endforeach()
  if(test_LOCK)
    list(APPEND properties RESOURCE_LOCK ${test_LOCK})
  endif()
  set_target_properties(${target} PROPERTIES TEST_KIND ${kind})
  gtest_discover_tests(${target} WORKING_DIRECTORY ${GAME_DATA_DIR} DISCOVERY_TIMEOUT 60
                       TEST_FILTER $<TARGET_PROPERTY:${target},TESTS_LEFT_OUT>
                       PROPERTIES ${properties})
endfunction()

# leave_tests_out(TARGET PATTERN...): the tests of TARGET whose full names match a pattern (GoogleTest's
# filter, e.g. Suite.*) are not discovered.
function(leave_tests_out target)
  get_target_property(filter ${target} TESTS_LEFT_OUT)
  if(NOT filter)
    set(filter "-")
  else()
    string(APPEND filter ":")
  endif()
  list(JOIN ARGN ":" patterns)
  set_target_properties(${target} PROPERTIES TESTS_LEFT_OUT "${filter}${patterns}")
endfunction()

# test_suite_as_one(TARGET SUITE SECONDS): one suite of a GoogleTest executable as one CTest entry named
# SUITE, with its own time limit, and not discovered test by test: for a suite whose tests share what its
# SetUpTestSuite made once (a game played and recorded), which each test's own process would make again.
function(test_suite_as_one target suite seconds)
  get_target_property(kind ${target} TEST_KIND)
  add_test(NAME ${suite} COMMAND ${target} --gtest_filter=${suite}.* WORKING_DIRECTORY ${GAME_DATA_DIR})
  label_test(${suite} ${kind} ${seconds})
  leave_tests_out(${target} ${suite}.*)
endfunction()
