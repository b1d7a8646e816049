# hvr_add_gtest(NAME SOURCES a.cpp ... LIBS lib ... [LABELS label ...])
# One GoogleTest program per call; each test case becomes one CTest test.
# Tests labelled "threads" are also run by the ThreadSanitizer build.
if(HVR_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(hvr_add_gtest name)
  if(NOT HVR_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${name};${T_LABELS}" TIMEOUT 120)
endfunction()
