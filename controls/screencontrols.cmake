# Screen controls and the appearance store, with the menu pictures that lie beside the programs.
target_sources(zav_controls PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/csetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/appearance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/deskcalc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lbl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rowsource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mygrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keycodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screenwatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/branchselect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/daterange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/masters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dropdownlst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/narration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/txt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screenfit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tboxgrid.cpp)

foreach(pic right.bmp blank.bmp)
  configure_file(${CMAKE_SOURCE_DIR}/graphics/${pic} ${ZAV_BIN_DIR}/graphics/${pic} COPYONLY)
endforeach()
