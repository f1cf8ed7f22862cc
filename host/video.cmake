# host_video: the emulated screen, console writer, BIOS video services,
# keyboard, key notation, headless backend and screen log. No terminal library.
add_library(host_video STATIC
  ${CMAKE_CURRENT_LIST_DIR}/video_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bios_video.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_notation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/escape_sequence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cp437.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_wrap.cpp)
target_include_directories(host_video PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(host_video PUBLIC host_process)
