# hvr_add_gtest(NAME SOURCES a.cpp ... LIBS lib ... [LABELS threads])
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
  # Discovery writes the properties into a generated script that splits list
  # values, so each program carries one label: "threads" or its own name.
  if(T_LABELS)
    list(GET T_LABELS 0 label)
  else()
    set(label ${name})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label} TIMEOUT 120)
endfunction()
