# host_process_tests: names made safe to print.
qorm_test(host_process_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/printable_name_test.cpp
  LIBS host_process)
