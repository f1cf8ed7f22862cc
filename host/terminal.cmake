# host_terminal: the ncursesw backend and the start-up that picks a backend
# from the environment. Only programs link it; tests of the screen use host_video.
set(CURSES_NEED_WIDE TRUE)
set(CURSES_NEED_NCURSES TRUE)
find_package(Curses REQUIRED)
add_library(host_terminal STATIC
  ${CMAKE_CURRENT_LIST_DIR}/terminal_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_capability.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_start.cpp)
target_include_directories(host_terminal PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(host_terminal PRIVATE ${CURSES_INCLUDE_DIRS})
target_compile_options(host_terminal PRIVATE ${CURSES_CFLAGS})
target_link_libraries(host_terminal PUBLIC host_video PRIVATE host_cleanup ${CURSES_LIBRARIES})
