# Configures the small build of case/ with -DCASE=<CASE> and checks that the
# layer check lets it pass (EXPECT=pass) or stops it with the error that names
# the broken rule (EXPECT=<text of the error>). "pass 4" also says how many logic
# libraries the check saw (3 when not given).
set(_bin ${WORK_DIR}/${CASE})
file(REMOVE_RECURSE ${_bin})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/case -B ${_bin} -G Ninja
          -DCASE=${CASE} -DLAYER_CHECK=${LAYER_CHECK} -DINCLUDE_CHECK=${INCLUDE_CHECK}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
string(REGEX REPLACE "[ \t\r\n]+" " " _all "${_out} ${_err}")
if(EXPECT MATCHES "^pass( ([0-9]+))?$")
  set(_count 3)
  if(CMAKE_MATCH_2)
    set(_count ${CMAKE_MATCH_2})
  endif()
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "case ${CASE}: configure failed:\n${_err}")
  endif()
  if(NOT _all MATCHES "layer check: ${_count} logic libraries")
    message(FATAL_ERROR "case ${CASE}: the check did not see the ${_count} logic libraries:\n${_out}")
  endif()
else()
  if(_rc EQUAL 0)
    message(FATAL_ERROR "case ${CASE}: configure passed, the broken layer went unnoticed")
  endif()
  string(FIND "${_all}" "${EXPECT}" _at)
  if(_at LESS 0)
    message(FATAL_ERROR "case ${CASE}: expected \"${EXPECT}\" in:\n${_err}")
  endif()
endif()
