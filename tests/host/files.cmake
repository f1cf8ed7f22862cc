# Tests of host_files: path splitting, wildcards, directory search, file
# times, the program path and the upper-casing of names.
qorm_test(host_files_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dos_path_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wildcard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dir_search_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_time_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/upper_case_test.cpp
  LIBS host_files)
