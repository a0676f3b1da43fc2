# The layers the build keeps, checked when the build is configured. For every
# logic library (a target whose name ends in "_core"):
# - it never links a widget library, directly or through what it links;
# - it never reaches itself through what it links: the logic libraries form a
#   graph without cycles, read bottom-up;
# - every header of another library that its files include ("<folder>/...")
#   belongs to a library it links, directly or through what it links.
# And for every library of a folder, logic or window (<folder>_core,
# <folder>_ui):
# - it links no library of a folder above its own, and its files include no
#   header of one. A folder is above another when one of its libraries
#   reaches one of the other's through what it links (iolink_core links
#   parameters_core: iolink is above parameters). A lower layer learns of a
#   higher one only through a callback the higher one sets.
#
# arbolyn_check_layers(<dir> FORBIDDEN <targets...>) walks every target
# defined in <dir> and its sub-folders and stops the configure step with an
# error naming the chain or the file when a rule does not hold. <dir> is also
# the root the includes are written from: "<folder>/<name>.h" is
# <dir>/<folder>/<name>.h. Such a header belongs to the library that compiles
# its source file (<name>.cpp or <name>.c beside it), else to <folder>_core
# (else <folder>_ui) when that library exists; includes of folders without a
# library are not judged.

# Link items of a target as target names: generator expressions of the form
# $<LINK_ONLY:x> give x; other generator expressions are skipped.
function(_arbolyn_link_items tgt out)
  set(_items "")
  get_target_property(_type ${tgt} TYPE)
  set(_props INTERFACE_LINK_LIBRARIES)
  if(NOT _type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(_imported ${tgt} IMPORTED)
    if(NOT _imported)
      list(APPEND _props LINK_LIBRARIES)
    endif()
  endif()
  foreach(_p ${_props})
    get_target_property(_libs ${tgt} ${_p})
    if(NOT _libs)
      continue()
    endif()
    foreach(_l ${_libs})
      if(_l MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
        set(_l ${CMAKE_MATCH_1})
      endif()
      if(_l MATCHES "^\\$<" OR NOT TARGET ${_l})
        continue()
      endif()
      get_target_property(_alias ${_l} ALIASED_TARGET)
      if(_alias)
        set(_l ${_alias})
      endif()
      list(APPEND _items ${_l})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _items)
  set(${out} ${_items} PARENT_SCOPE)
endfunction()

function(_arbolyn_targets_in dir out)
  get_property(_t DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(_s ${_subs})
    _arbolyn_targets_in(${_s} _st)
    list(APPEND _t ${_st})
  endforeach()
  set(${out} ${_t} PARENT_SCOPE)
endfunction()

# The source files of a target as absolute paths (none for an interface
# library).
function(_arbolyn_sources tgt out)
  set(_files "")
  get_target_property(_type ${tgt} TYPE)
  if(NOT _type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(_src ${tgt} SOURCES)
    get_target_property(_src_dir ${tgt} SOURCE_DIR)
    foreach(_f ${_src})
      if(_f MATCHES "^\\$<")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${_f}")
        set(_f "${_src_dir}/${_f}")
      endif()
      cmake_path(NORMAL_PATH _f)
      list(APPEND _files "${_f}")
    endforeach()
  endif()
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# The includes of `file` written from the source root ("<folder>/<name>.h"),
# in order.
function(_arbolyn_folder_includes file out)
  set(_incs "")
  file(STRINGS "${file}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/[^\"]+\"")
  foreach(_line ${_lines})
    if(_line MATCHES "\"([A-Za-z0-9_]+/[^\"]+)\"")
      list(APPEND _incs ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${_incs} PARENT_SCOPE)
endfunction()

# The files whose includes count for a logic library: its sources, and the
# headers of its own folder that are no windows' (TF*.h, ui/).
function(_arbolyn_core_files tgt out)
  _arbolyn_sources(${tgt} _files)
  get_target_property(_src_dir ${tgt} SOURCE_DIR)
  file(GLOB _hdr ${_src_dir}/*.h)
  foreach(_h ${_hdr})
    get_filename_component(_n "${_h}" NAME)
    if(NOT _n MATCHES "^TF")
      list(APPEND _files "${_h}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _files)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# The library a header written from `dir` ("<folder>/<name>.h") belongs to:
# the one compiling its source file beside it (the caller's _lib_of_<md5>
# map), else <folder>_core, else <folder>_ui; "" for a folder without one.
function(_arbolyn_header_lib dir inc out)
  string(REGEX MATCH "^[^/]+" _folder "${inc}")
  set(_lib "")
  string(REGEX REPLACE "\\.[^./]*$" "" _stem "${dir}/${inc}")
  foreach(_ext cpp c)
    string(MD5 _key "${_stem}.${_ext}")
    if(NOT _lib AND DEFINED _lib_of_${_key})
      set(_lib ${_lib_of_${_key}})
    endif()
  endforeach()
  if(NOT _lib)
    if(TARGET ${_folder}_core)
      set(_lib ${_folder}_core)
    elseif(TARGET ${_folder}_ui)
      set(_lib ${_folder}_ui)
    endif()
  endif()
  set(${out} "${_lib}" PARENT_SCOPE)
endfunction()

# For `_lib`, a library of another folder than _own (whose libraries are
# _own_libs): sets _above to the chain by which one of that folder's
# libraries reaches one of _own's, else "". Reads the walks of
# arbolyn_check_layers (_libs, _reach_<t>, _chain_<t>__<n>).
macro(_arbolyn_above _lib)
  set(_above "")
  string(REGEX REPLACE "_(core|ui)$" "" _other "${_lib}")
  if(NOT _other STREQUAL _own)
    foreach(_s core ui)
      if(NOT _above AND "${_other}_${_s}" IN_LIST _libs)
        foreach(_o ${_own_libs})
          if(NOT _above AND _o IN_LIST _reach_${_other}_${_s})
            set(_above "${_chain_${_other}_${_s}__${_o}}")
          endif()
        endforeach()
      endif()
    endforeach()
  endif()
endmacro()

function(arbolyn_check_layers dir)
  cmake_parse_arguments(A "" "" "FORBIDDEN" ${ARGN})
  _arbolyn_targets_in(${dir} _all)

  # Which library compiles each source file.
  foreach(_t ${_all})
    if(NOT _t MATCHES "_(core|ui)$")
      continue()
    endif()
    _arbolyn_sources(${_t} _files)
    foreach(_f ${_files})
      if(_f MATCHES "\\.(c|cpp)$")
        string(MD5 _key "${_f}")
        set(_lib_of_${_key} ${_t})
      endif()
    endforeach()
  endforeach()

  set(_checked 0)
  foreach(_core ${_all})
    if(NOT _core MATCHES "_core$")
      continue()
    endif()
    math(EXPR _checked "${_checked} + 1")

    # Breadth-first walk of what it links; _via_<t> keeps the chain by which
    # <t> was reached.
    # A widget library reached is named before a cycle.
    set(_queue ${_core})
    set(_seen ${_core})
    set(_via_${_core} ${_core})
    set(_cycle "")
    while(_queue)
      list(POP_FRONT _queue _t)
      _arbolyn_link_items(${_t} _next)
      foreach(_n ${_next})
        if(_n STREQUAL _core AND NOT _cycle)
          set(_cycle "${_via_${_t}} -> ${_core}")
        endif()
        if(_n IN_LIST _seen)
          continue()
        endif()
        list(APPEND _seen ${_n})
        set(_via_${_n} "${_via_${_t}} -> ${_n}")
        if(_n IN_LIST A_FORBIDDEN)
          message(FATAL_ERROR "Layer check: the logic library ${_core} links a widget library "
                              "(${_via_${_n}}). A *_core library links *_core libraries and "
                              "platform_core only; windows go to the *_ui library.")
        endif()
        list(APPEND _queue ${_n})
      endforeach()
    endwhile()
    if(_cycle)
      message(FATAL_ERROR "Layer check: the logic libraries form a cycle (${_cycle}). A library links only "
                          "the layers below it; what two libraries share goes to the lower one.")
    endif()

    # Every header it includes from another folder belongs to what it links.
    _arbolyn_core_files(${_core} _files)
    foreach(_f ${_files})
      _arbolyn_folder_includes("${_f}" _incs)
      foreach(_inc ${_incs})
        _arbolyn_header_lib("${dir}" "${_inc}" _lib)
        if(NOT _lib)
          continue()
        endif()
        if(_lib STREQUAL _core OR _lib IN_LIST _seen)
          continue()
        endif()
        file(RELATIVE_PATH _where "${dir}" "${_f}")
        message(FATAL_ERROR "Layer check: the logic library ${_core} includes \"${_inc}\" of ${_lib} "
                            "(in ${_where}) but does not link ${_lib}. A library reads another's files "
                            "only through a library it links; what both need goes to the lower one.")
      endforeach()
    endforeach()
  endforeach()

  # No library of a folder links or includes a folder above its own.
  set(_libs "")
  foreach(_t ${_all})
    if(_t MATCHES "_(core|ui)$")
      list(APPEND _libs ${_t})
    endif()
  endforeach()
  # What each library reaches, with the chain by which it reaches it.
  foreach(_t ${_libs})
    set(_queue ${_t})
    set(_reach_${_t} ${_t})
    set(_chain_${_t}__${_t} ${_t})
    while(_queue)
      list(POP_FRONT _queue _x)
      _arbolyn_link_items(${_x} _next)
      foreach(_n ${_next})
        if(_n IN_LIST _reach_${_t})
          continue()
        endif()
        list(APPEND _reach_${_t} ${_n})
        set(_chain_${_t}__${_n} "${_chain_${_t}__${_x}} -> ${_n}")
        list(APPEND _queue ${_n})
      endforeach()
    endwhile()
  endforeach()
  foreach(_t ${_libs})
    string(REGEX REPLACE "_(core|ui)$" "" _own "${_t}")
    set(_own_libs "")
    foreach(_s core ui)
      if(TARGET ${_own}_${_s})
        list(APPEND _own_libs ${_own}_${_s})
      endif()
    endforeach()

    _arbolyn_link_items(${_t} _next)
    foreach(_n ${_next})
      if(NOT _n IN_LIST _libs)
        continue()
      endif()
      _arbolyn_above(${_n})
      if(_above)
        message(FATAL_ERROR "Layer check: ${_t} links ${_n}, a layer above its own (${_above}). A lower "
                            "layer learns of a higher one only through a callback the higher one sets.")
      endif()
    endforeach()

    _arbolyn_sources(${_t} _files)
    if(_t MATCHES "_core$")
      _arbolyn_core_files(${_t} _files)
    endif()
    foreach(_f ${_files})
      _arbolyn_folder_includes("${_f}" _incs)
      foreach(_inc ${_incs})
        _arbolyn_header_lib("${dir}" "${_inc}" _lib)
        if(NOT _lib)
          continue()
        endif()
        _arbolyn_above(${_lib})
        if(_above)
          file(RELATIVE_PATH _where "${dir}" "${_f}")
          message(FATAL_ERROR "Layer check: ${_t} includes \"${_inc}\" of ${_lib}, a layer above its own "
                              "(${_above}), in ${_where}. A lower layer learns of a higher one only through a "
                              "callback the higher one sets.")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(ARBOLYN_LAYER_CHECKED ${_checked} PARENT_SCOPE)
endfunction()
