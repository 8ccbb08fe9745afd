# Spreadsheet-application writer: the workbook model, .xlsx writing (libxlsxwriter), reading
# and patching packages (libzip), old .xls reading (FreeXL), PDF and printing by LibreOffice.
foreach(mod xlsxwriter libzip freexl zlib)
  string(TOUPPER ${mod} var)
  if(NOT TARGET PkgConfig::${var})
    pkg_check_modules(${var} REQUIRED IMPORTED_TARGET ${mod})
  endif()
endforeach()

set(ZAV_XL_CORE
  ${CMAKE_CURRENT_LIST_DIR}/xmltree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlmodel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlformula.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsxwrite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlsxpatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xloffice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xlfit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xltextfit.cpp)
set(ZAV_XL_SOURCES ${ZAV_XL_CORE} ${CMAKE_CURRENT_LIST_DIR}/xlobj.cpp ${CMAKE_CURRENT_LIST_DIR}/xlsxstream.cpp)
# Each keeps its helpers in an unnamed namespace; they stay separate translation units.
set_source_files_properties(${ZAV_XL_SOURCES} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_sources(zav_controls PRIVATE ${ZAV_XL_SOURCES})
target_include_directories(zav_controls PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zav_controls PRIVATE PkgConfig::XLSXWRITER PkgConfig::LIBZIP PkgConfig::FREEXL PkgConfig::ZLIB)

# Workbook templates are generated at build time from their descriptions (JSON, see
# xltplgen.cpp); those in formats/ land in the program folder's formats/.
add_executable(xltplgen ${CMAKE_CURRENT_LIST_DIR}/xltplgen.cpp ${ZAV_XL_CORE})
set_target_properties(xltplgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} UNITY_BUILD OFF)
target_include_directories(xltplgen PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(xltplgen PRIVATE zav_common Qt6::Gui
  PkgConfig::XLSXWRITER PkgConfig::LIBZIP PkgConfig::FREEXL)

function(zav_xl_template description output)
  get_filename_component(outdir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND xltplgen ${description} ${output}
    DEPENDS xltplgen ${description}
    COMMENT "Building the workbook template ${output}"
    VERBATIM)
endfunction()

file(GLOB ZAV_XL_FORMATS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/formats/*.json)
set(ZAV_XL_FORMAT_FILES)
foreach(desc ${ZAV_XL_FORMATS})
  get_filename_component(stem ${desc} NAME_WE)
  zav_xl_template(${desc} ${ZAV_BIN_DIR}/formats/${stem}.xlsx)
  list(APPEND ZAV_XL_FORMAT_FILES ${ZAV_BIN_DIR}/formats/${stem}.xlsx)
endforeach()
add_custom_target(xlformats ALL DEPENDS ${ZAV_XL_FORMAT_FILES})
