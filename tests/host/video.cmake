# host_video_tests: the emulated screen, console writer, BIOS video services,
# keyboard, key notation and screen log.
qorm_test(host_video_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/video_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/console_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_log_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cp437_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/escape_sequence_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/word_wrap_test.cpp
  LIBS host_video)
