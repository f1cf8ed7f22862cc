# host_process: how the process ends (the exit status and who must hear it),
# the version line of the programs, and names made safe to print.
add_library(host_process STATIC
  ${CMAKE_CURRENT_LIST_DIR}/program_exit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_version.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printable_name.cpp)
target_include_directories(host_process PUBLIC ${CMAKE_SOURCE_DIR})
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/program_version.cpp PROPERTIES
  COMPILE_DEFINITIONS QORM_VERSION="${PROJECT_VERSION}")
