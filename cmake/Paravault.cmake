# Shared build settings. Floating point stays strict IEEE: no fast-math anywhere.
add_library(paravault_options INTERFACE)
target_compile_options(paravault_options INTERFACE
  -Wall -Wextra -Wpedantic -Wno-unused-parameter -fno-fast-math)
if(PARAVAULT_SANITIZE)
  target_compile_options(paravault_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(paravault_options INTERFACE -fsanitize=address,undefined)
endif()

# paravault_library(NAME pv_framework DIR ${CMAKE_CURRENT_SOURCE_DIR} DEPS ...)
# One static library per subsystem folder; every .cpp below DIR belongs to it.
function(paravault_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${ARG_NAME} INTERFACE paravault_options ${ARG_DEPS})
    return()
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC paravault_options ${ARG_DEPS})
endfunction()

# paravault_test(NAME framework_tests DIR ... DEPS ... [EXCLUDE regex...]): one GoogleTest
# executable per subsystem.
function(paravault_test)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} test_support GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE
    PARAVAULT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PARAVAULT_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  include(GoogleTest)
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
