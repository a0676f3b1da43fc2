# The files of one library never include each other in a circle, checked when
# the build is configured. A header and the source beside it (<name>.h and
# <name>.cpp or <name>.c) count as one file; it belongs to the library that
# compiles its source, else (a header alone) to <folder>_core, else to
# <folder>_ui. A file reaches another of its library through an include written
# from <dir> ("<folder>/<name>.h").
#
# arbolyn_check_include_circles(<dir> [TOLERATE "<a> -> <b>"...]) walks every
# library (a target whose name ends in "_core" or "_ui") defined in <dir> and
# its sub-folders and stops the configure step with an error naming one circle
# when a library holds one. An include named after TOLERATE ("iolink/A ->
# iolink/B": A includes B) is passed over, for a circle being taken apart
# elsewhere. It uses _arbolyn_targets_in and _arbolyn_sources of
# Layer_Check.cmake.

function(arbolyn_check_include_circles dir)
  cmake_parse_arguments(A "" "" "TOLERATE" ${ARGN})
  _arbolyn_targets_in(${dir} _all)

  # The files (stems, written from <dir>) of each library.
  set(_libs "")
  foreach(_t ${_all})
    if(NOT _t MATCHES "_(core|ui)$")
      continue()
    endif()
    list(APPEND _libs ${_t})
    set(_units_${_t} "")
    _arbolyn_sources(${_t} _files)
    foreach(_f ${_files})
      if(_f MATCHES "\\.(c|cpp)$")
        file(RELATIVE_PATH _rel "${dir}" "${_f}")
        string(REGEX REPLACE "\\.[^./]*$" "" _stem "${_rel}")
        string(MD5 _key "${_stem}")
        set(_lib_of_${_key} ${_t})
        list(APPEND _units_${_t} ${_stem})
      endif()
    endforeach()
  endforeach()
  # A header alone belongs to its folder's logic library, else to its windows;
  # one in <folder>/ui/ to the windows.
  file(GLOB_RECURSE _headers RELATIVE "${dir}" "${dir}/*.h")
  foreach(_h ${_headers})
    string(REGEX REPLACE "\\.h$" "" _stem "${_h}")
    string(MD5 _key "${_stem}")
    if(DEFINED _lib_of_${_key} OR NOT _stem MATCHES "^([A-Za-z0-9_]+)/((ui/)?)[^/]+$")
      continue()
    endif()
    set(_folder ${CMAKE_MATCH_1})
    set(_owners ${_folder}_core ${_folder}_ui)
    if(CMAKE_MATCH_2)
      set(_owners ${_folder}_ui)
    endif()
    foreach(_t ${_owners})
      if(_t IN_LIST _libs)
        set(_lib_of_${_key} ${_t})
        list(APPEND _units_${_t} ${_stem})
        break()
      endif()
    endforeach()
  endforeach()

  foreach(_t ${_libs})
    # Which files of the same library each file includes.
    foreach(_u ${_units_${_t}})
      string(MD5 _ukey "${_u}")
      set(_to_${_ukey} "")
      foreach(_ext h cpp c)
        if(NOT EXISTS "${dir}/${_u}.${_ext}")
          continue()
        endif()
        _arbolyn_folder_includes("${dir}/${_u}.${_ext}" _incs)
        foreach(_inc ${_incs})
          string(REGEX REPLACE "\\.[^./]*$" "" _v "${_inc}")
          string(MD5 _vkey "${_v}")
          if(NOT _v STREQUAL _u AND "${_lib_of_${_vkey}}" STREQUAL _t AND NOT "${_u} -> ${_v}" IN_LIST A_TOLERATE)
            list(APPEND _to_${_ukey} ${_v})
          endif()
        endforeach()
      endforeach()
      list(REMOVE_DUPLICATES _to_${_ukey})
    endforeach()

    # Take away, again and again, the files that include none of those left;
    # what stays holds a circle.
    set(_left ${_units_${_t}})
    set(_changed TRUE)
    while(_changed)
      set(_changed FALSE)
      set(_keep "")
      foreach(_u ${_left})
        string(MD5 _ukey "${_u}")
        set(_open FALSE)
        foreach(_v ${_to_${_ukey}})
          if(_v IN_LIST _left)
            set(_open TRUE)
            break()
          endif()
        endforeach()
        if(_open)
          list(APPEND _keep ${_u})
        else()
          set(_changed TRUE)
        endif()
      endforeach()
      set(_left ${_keep})
    endwhile()
    if(NOT _left)
      continue()
    endif()

    # Follow the includes among those left until a file comes round again.
    list(GET _left 0 _u)
    set(_path ${_u})
    while(TRUE)
      string(MD5 _ukey "${_u}")
      foreach(_v ${_to_${_ukey}})
        if(_v IN_LIST _left)
          set(_u ${_v})
          break()
        endif()
      endforeach()
      list(FIND _path ${_u} _at)
      if(_at GREATER_EQUAL 0)
        list(SUBLIST _path ${_at} -1 _circle)
        list(APPEND _circle ${_u})
        break()
      endif()
      list(APPEND _path ${_u})
    endwhile()
    list(JOIN _circle " -> " _circle)
    message(FATAL_ERROR "Include check: files of ${_t} include each other (${_circle}; a header and its "
                        "source count as one file). What two files share goes to a header below both.")
  endforeach()
endfunction()
