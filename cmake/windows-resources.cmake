# Windows resources of the programs, for every Windows build (MinGW or
# MSVC): included by ui/ and cli/ for ledbuck_windows_resources(), and by
# cmake/windows.cmake for the names the setup program carries.
# Publisher and description as the AppStream metainfo gives them, the
# copyright holder as LICENSE names it.
file(READ ${PROJECT_SOURCE_DIR}/packaging/ledbuck.metainfo.xml metainfo)
string(REGEX MATCH "<developer_name>([^<]+)</developer_name>" _ "${metainfo}")
set(LEDBUCK_PUBLISHER "${CMAKE_MATCH_1}")
string(REGEX MATCH "<summary>([^<]+)</summary>" _ "${metainfo}")
set(LEDBUCK_DESCRIPTION "${CMAKE_MATCH_1}")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE LEDBUCK_COPYRIGHT LIMIT_COUNT 1 REGEX "^Copyright ")
if(NOT LEDBUCK_COPYRIGHT)
  message(FATAL_ERROR "LICENSE has no Copyright line")
endif()
# The licence each program is distributed under: ledbuck.exe links Qt
# Charts (GPL-3), ledbuck-calc.exe no Qt at all.
set(LEDBUCK_GUI_LICENCE "GPL-3.0 as linked with Qt; sources under the MIT License")
set(LEDBUCK_CLI_LICENCE "MIT License")

# Each program's resources: version, icon and manifest (packaging/windows).
# ledbuck-calc's bytes in and out are UTF-8, so the narrow (ANSI) calls of
# the C runtime it makes use UTF-8 too; Qt uses Windows' wide calls only.
# Arguments: target, description, licence, code page (UTF8 or empty).
function(ledbuck_windows_resources target description licence code_page)
  set(LEDBUCK_RC_NAME ${target})
  set(LEDBUCK_RC_FILE ${target}.exe)
  set(LEDBUCK_RC_IDENTITY "ledbuck.${target}")
  set(LEDBUCK_RC_DESCRIPTION "${description}")
  set(LEDBUCK_COPYRIGHT_LINE "${LEDBUCK_COPYRIGHT}; ${licence}")
  set(LEDBUCK_RC_ICON ${PROJECT_SOURCE_DIR}/assets/icon/ledbuck.ico)
  set(dir ${PROJECT_BINARY_DIR}/windows-resources/${target})
  set(LEDBUCK_RC_MANIFEST ${dir}/${target}.exe.manifest)
  set(LEDBUCK_RC_CODE_PAGE "")
  if(code_page STREQUAL "UTF8")
    set(LEDBUCK_RC_CODE_PAGE
        "      <activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>\n")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest.in ${LEDBUCK_RC_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${dir}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/${target}.rc)
  if(MSVC)
    target_link_options(${target} PRIVATE /MANIFEST:NO) # the resource is the manifest
  endif()
  set_property(SOURCE ${dir}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS
               ${LEDBUCK_RC_MANIFEST} ${LEDBUCK_RC_ICON})
endfunction()
