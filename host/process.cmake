# host_process: how the process ends (the exit status and who must hear it).
add_library(host_process STATIC ${CMAKE_CURRENT_LIST_DIR}/program_exit.cpp)
target_include_directories(host_process PUBLIC ${CMAKE_SOURCE_DIR})
