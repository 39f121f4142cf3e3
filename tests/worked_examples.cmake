# The worked examples the tests share, written once in worked-examples.json
# (which the scripts read as it is), as the constants of worked_examples.h.

set(_examples_json ${CMAKE_CURRENT_LIST_DIR}/worked-examples.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_examples_json})
file(READ ${_examples_json} _json)

# A C++ string literal of value.
function(_worked_literal out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# The JSON array at the given keys as a C++ braced list of string literals.
function(_worked_list out example key)
  string(JSON n LENGTH "${_json}" examples ${example} ${key})
  math(EXPR last "${n} - 1")
  set(items "")
  foreach(i RANGE ${last})
    string(JSON item GET "${_json}" examples ${example} ${key} ${i})
    _worked_literal(literal "${item}")
    if(i GREATER 0)
      string(APPEND items ", ")
    endif()
    string(APPEND items "${literal}")
  endforeach()
  set(${out} "{${items}}" PARENT_SCOPE)
endfunction()

string(JSON _count LENGTH "${_json}" examples)
math(EXPR _last "${_count} - 1")
set(WORKED_EXAMPLES "")
set(_all "")
foreach(_e RANGE ${_last})
  string(JSON _name GET "${_json}" examples ${_e} name)
  string(JSON _about GET "${_json}" examples ${_e} about)
  if(NOT _name MATCHES "^[A-Z][A-Za-z0-9]*$")
    message(FATAL_ERROR "worked-examples.json: name \"${_name}\" is no CamelCase identifier")
  endif()
  _worked_literal(_name_literal "${_name}")
  _worked_list(_texts ${_e} texts)
  _worked_list(_captions ${_e} captions)
  _worked_list(_record ${_e} record)
  string(APPEND WORKED_EXAMPLES
    "// ${_about}\n"
    "inline constexpr WorkedExample k${_name} = {\n"
    "    ${_name_literal},\n    ${_texts},\n    ${_captions},\n    ${_record},\n};\n"
    "static_assert(IsComplete(k${_name}));\n\n")
  list(APPEND _all k${_name})
endforeach()
list(JOIN _all ", " _all)
string(APPEND WORKED_EXAMPLES "inline constexpr std::array kWorkedExamples = {${_all}};\n")

set(_examples_dir ${CMAKE_CURRENT_BINARY_DIR}/worked_examples)
file(CONFIGURE OUTPUT ${_examples_dir}/worked_examples_data.h @ONLY CONTENT [[
#pragma once

// Generated from tests/worked-examples.json by tests/worked_examples.cmake.

namespace ledbuck::examples {

@WORKED_EXAMPLES@
} // namespace ledbuck::examples
]])
# For every test of this folder: any of them may read the examples.
include_directories(${_examples_dir})
