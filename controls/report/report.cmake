# Report output: the report model, the built-in cell styles, the workbook writer and the
# dot-matrix text. The styles come from one text source that stylegen turns into the compiled
# table and into xmlstyle.ddd beside the programs.
add_executable(stylegen ${CMAKE_CURRENT_LIST_DIR}/stylegen.cpp)
set_target_properties(stylegen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} UNITY_BUILD OFF)
target_link_libraries(stylegen PRIVATE Qt6::Core PkgConfig::SQLITE3)

set(ZAV_CELLSTYLES_CPP ${CMAKE_CURRENT_BINARY_DIR}/cellstyles_table.cpp)
add_custom_command(
  OUTPUT ${ZAV_CELLSTYLES_CPP} ${ZAV_BIN_DIR}/xmlstyle.ddd
  COMMAND stylegen ${CMAKE_CURRENT_LIST_DIR}/cellstyles.txt ${ZAV_CELLSTYLES_CPP} ${ZAV_BIN_DIR}/xmlstyle.ddd
  DEPENDS stylegen ${CMAKE_CURRENT_LIST_DIR}/cellstyles.txt
  COMMENT "Building the built-in cell styles"
  VERBATIM)
add_custom_target(cellstyles ALL DEPENDS ${ZAV_CELLSTYLES_CPP} ${ZAV_BIN_DIR}/xmlstyle.ddd)

target_sources(zav_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cellstyles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmlobj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmlwriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dmp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/textregister.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runwriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listreport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reportopen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printroute.cpp
  ${CMAKE_CURRENT_LIST_DIR}/workers.cpp
  ${ZAV_CELLSTYLES_CPP})
# Compiled on their own, so their file-local names never meet those of other controls.
set_source_files_properties(
  ${CMAKE_CURRENT_LIST_DIR}/cellstyles.cpp ${CMAKE_CURRENT_LIST_DIR}/xmlobj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmlwriter.cpp ${CMAKE_CURRENT_LIST_DIR}/dmp.cpp ${CMAKE_CURRENT_LIST_DIR}/reportopen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/workers.cpp
  ${ZAV_CELLSTYLES_CPP}
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_include_directories(zav_controls PUBLIC ${CMAKE_CURRENT_LIST_DIR})
add_dependencies(zav_controls cellstyles)
