# Helpers shared by the subsystem folders.
#
# Each subsystem folder src/<name>/ builds two libraries from a glob (shared,
# or static with ARBOLYN_SHARED_LIBS=OFF):
#   <name>_core : every .cpp that does not start with "TF" (logic, no widgets)
#   <name>_ui   : every TF*.cpp (windows) and every .cpp in a ui/ sub-folder
# so adding a file to a folder needs no edit of any CMakeLists. Every <name>_ui
# links platform_ui (grid widget, window look, modal windows, message boxes);
# a <name>_core library may link other *_core libraries and platform_core only,
# without cycles, and include headers only of what it links, which the
# configure step checks (cmake/Layer_Check.cmake).

set(ARBOLYN_SRC ${CMAKE_SOURCE_DIR}/src)

function(arbolyn_subsystem name)
  cmake_parse_arguments(A "" "" "CORE_DEPS;UI_DEPS" ${ARGN})
  file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  set(_core "")
  set(_ui "")
  foreach(f ${_all})
    get_filename_component(_n ${f} NAME)
    if(_n MATCHES "^TF" OR f MATCHES "/ui/[^/]*$")
      list(APPEND _ui ${f})
    else()
      list(APPEND _core ${f})
    endif()
  endforeach()
  file(GLOB _hdr CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*/*.h)

  if(_core)
    add_library(${name}_core ${ARBOLYN_LIB_KIND} ${_core})
    target_include_directories(${name}_core PUBLIC ${ARBOLYN_SRC})
    target_link_libraries(${name}_core PUBLIC ${A_CORE_DEPS})
  else()
    add_library(${name}_core INTERFACE)
    target_include_directories(${name}_core INTERFACE ${ARBOLYN_SRC})
    target_link_libraries(${name}_core INTERFACE ${A_CORE_DEPS})
  endif()

  if(_ui)
    add_library(${name}_ui ${ARBOLYN_LIB_KIND} ${_ui} ${_hdr})
    target_link_libraries(${name}_ui PUBLIC ${name}_core ${A_UI_DEPS} platform_ui)
  else()
    add_library(${name}_ui INTERFACE)
    target_link_libraries(${name}_ui INTERFACE ${name}_core ${A_UI_DEPS} platform_ui)
  endif()
endfunction()

# Tests of a folder tests/<name>/:
#   *_test.cpp : one GoogleTest executable per file, linked with LIBS and the
#                suite's main (tests/support/Test_Main.cpp)
#   tst_*.cpp  : one Qt Test executable per file (ARBOLYN_QTEST_MAIN), run offscreen
# A program that passed but skipped cases ends with 77, which ctest lists as
# skipped.
function(arbolyn_tests name)
  cmake_parse_arguments(A "" "" "LIBS;UI_LIBS" ${ARGN})
  file(GLOB _gt CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB _qt CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB _support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  foreach(f ${_gt})
    get_filename_component(_n ${f} NAME_WE)
    set(_t ${name}_${_n})
    add_executable(${_t} ${f} ${_support})
    target_link_libraries(${_t} PRIVATE ${A_LIBS} test_support test_main GTest::gtest GTest::gmock)
    add_test(NAME ${_t} COMMAND ${_t})
    set_tests_properties(${_t} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600
                         SKIP_RETURN_CODE 77)
  endforeach()
  foreach(f ${_qt})
    get_filename_component(_n ${f} NAME_WE)
    set(_t ${name}_${_n})
    add_executable(${_t} ${f} ${_support})
    target_link_libraries(${_t} PRIVATE ${A_UI_LIBS} ${A_LIBS} test_support Qt6::Test Qt6::Widgets)
    add_test(NAME ${_t} COMMAND ${_t})
    set_tests_properties(${_t} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600
                         SKIP_RETURN_CODE 77)
  endforeach()
endfunction()
