# host_files: DOS-style paths, wildcard directory search, the program's own
# path and file times on a POSIX host.
add_library(host_files STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dos_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wildcard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dir_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_time.cpp)
target_include_directories(host_files PUBLIC ${CMAKE_SOURCE_DIR})
