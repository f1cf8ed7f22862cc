# host_cleanup: the temporary files that an ending signal or an exit removes,
# and the handler of the ending signals. Needs nothing; the DOS machine's
# users track their files in it, the terminal backend registers its restore
# and the transcript its last line with it.
add_library(host_cleanup STATIC
  ${CMAKE_CURRENT_LIST_DIR}/temporary_cleanup.cpp)
target_include_directories(host_cleanup PUBLIC ${CMAKE_SOURCE_DIR})
