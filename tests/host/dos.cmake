# Tests of the emulated DOS machine (library host_dos).
qorm_test(host_dos_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dos_drives_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_search_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_faults_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dos_machine_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/free_reserve_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/temporary_cleanup_test.cpp
  LIBS host_dos)
