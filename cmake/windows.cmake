# What the Windows build adds (MinGW-w64, scripts/test-windows):
# - the programs without Qt linked statically, so that each .exe needs
#   only the system's DLLs;
# - ledbuck.exe's version resource;
# - windows_deploy: ledbuck.exe and ledbuck-calc.exe in a folder with what
#   they load (cmake/deploy-windows.cmake);
# - windows_package: from that folder the setup program and the portable
#   zip (cmake/package-windows.cmake).
foreach(target IN ITEMS ledbuck-calc calc_tests brand_assets_test cli_tests)
  if(TARGET ${target})
    target_link_options(${target} PRIVATE -static)
  endif()
endforeach()

if(NOT TARGET ledbuck)
  return()
endif()

# Publisher, copyright and licence, as the setup program names them.
include(${PROJECT_SOURCE_DIR}/cmake/windows-resources.cmake)

# The plugins Qt loads by name: the platform, the style, and for the SVG
# pictures the image format and icon engine (printing on Windows is in
# Qt6PrintSupport itself). Qt's other image formats (GIF, JPEG, ICO) serve
# no picture of the program.
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin "${qt_core_dll}" DIRECTORY)
get_filename_component(qt_prefix "${qt_bin}" DIRECTORY)
set(qt_plugins ${qt_prefix}/plugins)
set(plugins platforms/qwindows styles/qwindowsvistastyle imageformats/qsvg iconengines/qsvgicon)
list(TRANSFORM plugins REPLACE "^(.+)$" "${qt_plugins}/\\1.dll")
# MinGW's runtime: libstdc++ and libgcc beside the compiler, winpthread in
# the target's lib folder.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(runtime_dir "${libstdcxx}" DIRECTORY)
get_filename_component(winpthread_dir "${winpthread}" DIRECTORY)
find_program(LEDBUCK_OBJDUMP x86_64-w64-mingw32-objdump REQUIRED)
find_program(LEDBUCK_STRIP x86_64-w64-mingw32-strip REQUIRED)
find_file(LEDBUCK_QTBASE_ZH_QM qtbase_zh_CN.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          REQUIRED DOC "Qt's Chinese translation (Debian's qt6-translations-l10n)")

# Every date the packages carry is the release's: the newest entry of the
# changelog (debian/changelog), as seconds since 1970 (SOURCE_DATE_EPOCH).
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog release_trailer LIMIT_COUNT 1 REGEX "^ -- ")
string(REGEX REPLACE "^ -- [^>]*>  ?" "" release_date "${release_trailer}")
execute_process(COMMAND date -u -d "${release_date}" +%s OUTPUT_VARIABLE release_epoch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# rcc writes each resource file's time into the program, and a generated
# one (the compiled translation) has the time of its build: every custom
# command, rcc's included, runs with the release's date as SOURCE_DATE_EPOCH,
# which rcc writes instead.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch}")

# The manual beside the program: ledbuck's manual page, dated by the
# release's month as on Linux, rendered as text (groff).
execute_process(COMMAND env LC_ALL=C date -u -d "@${release_epoch}" "+%B %Y" OUTPUT_VARIABLE LEDBUCK_RELEASE_MONTH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/ledbuck.1 ${PROJECT_BINARY_DIR}/windows-resources/ledbuck.1 @ONLY)
find_program(LEDBUCK_GROFF groff REQUIRED DOC "groff, for the manual as text (Debian's groff-base)")

set(LEDBUCK_WINDOWS_NAME ledbuck-${PROJECT_VERSION}-windows)
set(deploy_dir ${PROJECT_BINARY_DIR}/${LEDBUCK_WINDOWS_NAME})
add_custom_target(windows_deploy
  COMMAND ${CMAKE_COMMAND} -DOUT=${deploy_dir}
          "-DPROGRAMS=$<TARGET_FILE:ledbuck>;$<TARGET_FILE:ledbuck-calc>"
          "-DPLUGINS=${plugins}" -DQT_PLUGINS=${qt_plugins}
          "-DDIRS=${qt_bin};${runtime_dir};${winpthread_dir}"
          -DOBJDUMP=${LEDBUCK_OBJDUMP} -DSTRIP=${LEDBUCK_STRIP} -DQM=${LEDBUCK_QTBASE_ZH_QM}
          -DMIT=${PROJECT_SOURCE_DIR}/LICENSE -DCOMMON=/usr/share/common-licenses
          -DREADME=${PROJECT_SOURCE_DIR}/README.md -DMANUAL=${PROJECT_BINARY_DIR}/windows-resources/ledbuck.1
          -DGROFF=${LEDBUCK_GROFF} -DSTAMP=${qt_prefix}/ledbuck-qt.stamp -DDEBIAN_DOC=/usr/share/doc
          -DVERSION=${PROJECT_VERSION} -DQT_VERSION=${Qt6_VERSION} -DEPOCH=${release_epoch}
          -P ${PROJECT_SOURCE_DIR}/cmake/deploy-windows.cmake
  DEPENDS ledbuck ledbuck-calc
  COMMENT "Deploying ${LEDBUCK_WINDOWS_NAME}"
  VERBATIM)

# The design file's icon, which the setup registers for *.ledbuck.
find_program(LEDBUCK_RSVG_CONVERT rsvg-convert REQUIRED DOC "rsvg-convert, for the design file's icon (Debian's librsvg2-bin)")
find_program(LEDBUCK_ICOTOOL icotool REQUIRED DOC "icotool, for the design file's icon (Debian's icoutils)")
set(design_icon ${PROJECT_BINARY_DIR}/windows-resources/ledbuck-design.ico)
set(design_icon_svg ${PROJECT_SOURCE_DIR}/assets/mime/application-x-ledbuck-design.svg)
add_custom_command(OUTPUT ${design_icon}
  COMMAND ${CMAKE_COMMAND} -DSVG=${design_icon_svg} -DOUT=${design_icon}
          -DRSVG=${LEDBUCK_RSVG_CONVERT} -DICOTOOL=${LEDBUCK_ICOTOOL}
          -P ${PROJECT_SOURCE_DIR}/packaging/windows/design-icon.cmake
  DEPENDS ${design_icon_svg} ${PROJECT_SOURCE_DIR}/packaging/windows/design-icon.cmake
  COMMENT "Making ledbuck-design.ico"
  VERBATIM)

find_program(LEDBUCK_MAKENSIS makensis DOC "NSIS, for the setup program (Debian's nsis)")
find_program(LEDBUCK_ZIP zip DOC "Info-ZIP's zip, for the portable zip")
if(LEDBUCK_MAKENSIS AND LEDBUCK_ZIP)
  add_custom_target(windows_package
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${deploy_dir}
            -DSETUP=${PROJECT_BINARY_DIR}/ledbuck-${PROJECT_VERSION}-setup.exe
            -DZIP=${PROJECT_BINARY_DIR}/${LEDBUCK_WINDOWS_NAME}.zip
            -DNSI=${PROJECT_SOURCE_DIR}/packaging/windows/ledbuck.nsi -DMAKENSIS=${LEDBUCK_MAKENSIS}
            -DZIP_PROGRAM=${LEDBUCK_ZIP}
            -DVERSION=${PROJECT_VERSION} "-DPUBLISHER=${LEDBUCK_PUBLISHER}"
            "-DCOPYRIGHT=${LEDBUCK_COPYRIGHT}; ${LEDBUCK_GUI_LICENCE}"
            -DICON=${PROJECT_SOURCE_DIR}/assets/icon/ledbuck.ico -DDESIGN_ICON=${design_icon} -DEPOCH=${release_epoch}
            -P ${PROJECT_SOURCE_DIR}/cmake/package-windows.cmake
    DEPENDS windows_deploy ${design_icon}
    COMMENT "Packaging ledbuck-${PROJECT_VERSION}-setup.exe and ${LEDBUCK_WINDOWS_NAME}.zip"
    VERBATIM)
endif()
