# host_dos: the emulated DOS machine of the installer (drives, paths, files,
# directory search, free space, version, logical drive map, reset flag,
# the fault-injection seam and the free-space reserve of writes), over
# directories held open (host_dir).
add_library(host_dos STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dos_errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_faults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_machine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/host_dir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_drives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dos_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/free_reserve.cpp)
target_include_directories(host_dos PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(host_dos PUBLIC host_files host_process host_cleanup)
