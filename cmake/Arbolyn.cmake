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

# A library of ours: listed for the program folders, and finding the others
# beside itself (they all lie in one folder, bin/lib or the program's lib/).
function(arbolyn_library target)
  set_property(GLOBAL APPEND PROPERTY ARBOLYN_LIBRARIES ${target})
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN")
endfunction()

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
    arbolyn_library(${name}_core)
    target_include_directories(${name}_core PUBLIC ${ARBOLYN_SRC})
    target_link_libraries(${name}_core PUBLIC ${A_CORE_DEPS})
  else()
    add_library(${name}_core INTERFACE)
    target_include_directories(${name}_core INTERFACE ${ARBOLYN_SRC})
    target_link_libraries(${name}_core INTERFACE ${A_CORE_DEPS})
  endif()

  if(_ui)
    add_library(${name}_ui ${ARBOLYN_LIB_KIND} ${_ui} ${_hdr})
    arbolyn_library(${name}_ui)
    target_link_libraries(${name}_ui PUBLIC ${name}_core ${A_UI_DEPS} platform_ui)
  else()
    add_library(${name}_ui INTERFACE)
    target_link_libraries(${name}_ui INTERFACE ${name}_core ${A_UI_DEPS} platform_ui)
  endif()
endfunction()

# The configurator of device model `model` as the executable `target`, named
# Arbolyn_IOLink, in the program folder `dir`, which it makes whole: with
# shared libraries, `dir`/lib holds every library of ours (bin/lib is where
# they are built; any other folder gets a copy at each link). The libraries
# are the same for every model: only main.cpp is compiled for the model.
function(arbolyn_program target model dir)
  add_executable(${target} ${ARBOLYN_SRC}/main.cpp)
  target_link_libraries(${target} PRIVATE shell_ui)
  target_compile_definitions(${target} PRIVATE ARBOLYN_DEVICE_MODEL=${model})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME Arbolyn_IOLink RUNTIME_OUTPUT_DIRECTORY ${dir}
                        BUILD_WITH_INSTALL_RPATH ON)
  if(ARBOLYN_SHARED_LIBS AND NOT dir STREQUAL "${CMAKE_BINARY_DIR}/bin")
    get_property(_libs GLOBAL PROPERTY ARBOLYN_LIBRARIES)
    set(_files "")
    foreach(l ${_libs})
      list(APPEND _files $<TARGET_FILE:${l}>)
    endforeach()
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/lib
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_files} ${dir}/lib/
      VERBATIM)
  endif()
endfunction()

# Tests of a folder tests/<name>/:
#   *_test.cpp : one GoogleTest executable per file, linked with LIBS and the
#                suite's main (tests/support/Test_Main.cpp)
#   tst_*.cpp  : one Qt Test executable per file (ARBOLYN_QTEST_MAIN), run offscreen
# A program that passed but skipped cases ends with 77, which ctest lists as
# skipped.
# SHARDS <file>=<n> ...: the program of tests/<name>/<file>.cpp runs as n
# tests of ctest, <test>_<i>of<n>, each with its share of the cases
# (GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX: GoogleTest deals out its tests,
# a Qt Test program the rows of its data tables, see testsupport::In_Shard),
# so that a long table runs in parts side by side.
function(_arbolyn_add_test target file_name shards)
  set(_shards 1)
  foreach(s ${shards})
    if(s MATCHES "^${file_name}=([0-9]+)$")
      set(_shards ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(_shards LESS_EQUAL 1)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600
                         SKIP_RETURN_CODE 77)
    return()
  endif()
  math(EXPR _last "${_shards} - 1")
  foreach(i RANGE ${_last})
    math(EXPR _one "${i} + 1")
    set(_name ${target}_${_one}of${_shards})
    add_test(NAME ${_name} COMMAND ${target})
    set_tests_properties(${_name} PROPERTIES
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${i}"
                         TIMEOUT 600 SKIP_RETURN_CODE 77 LABELS ${target})
  endforeach()
endfunction()

function(arbolyn_tests name)
  cmake_parse_arguments(A "JUDGE" "" "LIBS;UI_LIBS;SHARDS" ${ARGN})
  # JUDGE: the programs run steps that read the project, judged by the image
  # build as in the program (tests/support/Image_Judge.cpp).
  if(A_JUDGE)
    list(APPEND A_LIBS test_image_judge)
  endif()
  file(GLOB _gt CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB _qt CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB _support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
  foreach(f ${_gt})
    get_filename_component(_n ${f} NAME_WE)
    set(_t ${name}_${_n})
    add_executable(${_t} ${f} ${_support})
    target_link_libraries(${_t} PRIVATE ${A_LIBS} test_support test_main GTest::gtest GTest::gmock)
    _arbolyn_add_test(${_t} ${_n} "${A_SHARDS}")
  endforeach()
  foreach(f ${_qt})
    get_filename_component(_n ${f} NAME_WE)
    set(_t ${name}_${_n})
    add_executable(${_t} ${f} ${_support})
    target_link_libraries(${_t} PRIVATE ${A_UI_LIBS} ${A_LIBS} test_support Qt6::Test Qt6::Widgets)
    _arbolyn_add_test(${_t} ${_n} "${A_SHARDS}")
  endforeach()
endfunction()
