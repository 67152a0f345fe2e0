# tavrel_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest program; its cases are registered with CTest one by one so the suite runs in parallel.
# TAVREL_FIXTURES points at tests/fixtures, TAVREL_SCHEMA at schema/.
function(tavrel_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TAVREL_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    TAVREL_SCHEMA="${CMAKE_SOURCE_DIR}/schema")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
