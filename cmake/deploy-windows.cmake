# Puts ledbuck.exe and ledbuck-calc.exe in a folder with exactly what they
# load: the DLLs their imports name, found by walking the imports of each
# file and of each DLL found (Qt's, MinGW's runtime), the plugins Qt loads
# by name, qt.conf, Qt's Chinese translation, the licences, the README
# and the manual. Run with
# cmake -P by the windows_deploy target (cmake/windows.cmake), which gives:
#   OUT        the folder, made afresh
#   PROGRAMS   the executables
#   PLUGINS    plugin files, each as <Qt plugins folder>/<kind>/<name>.dll
#   QT_PLUGINS Qt's plugins folder
#   DIRS       where DLLs are looked for (Qt's bin, MinGW's runtime folders)
#   OBJDUMP    the MinGW objdump, STRIP its strip
#   QM         qtbase_zh_CN.qm
#   MIT        ledbuck's LICENSE, and COMMON the folder holding
#              LGPL-3 and GPL-3 (Debian's /usr/share/common-licenses)
#   README     README.md, MANUAL ledbuck's manual page (configured), GROFF
#              groff to render it as text
#   STAMP      the Qt cache's stamp (scripts/build-windows-qt): the exact
#              sources Qt was built from
#   DEBIAN_DOC Debian's documentation folder, whose copyright files of the
#              same sources (qt6-base, qt6-svg, qt6-charts, gcc-mingw-w64,
#              mingw-w64, and nlohmann-json and dragonbox, whose headers
#              ledbuck-calc.exe is compiled with) hold every licence of what
#              is bundled
#   VERSION    the project's version, QT_VERSION Qt's
#   EPOCH      the release's date as SOURCE_DATE_EPOCH, the time stamp
#              strip writes into each program and DLL
cmake_minimum_required(VERSION 3.25)
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name "${program}" NAME)
  execute_process(COMMAND "${STRIP}" -o "${OUT}/${name}" "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(plugin_copies)
foreach(plugin IN LISTS PLUGINS)
  file(RELATIVE_PATH relative "${QT_PLUGINS}" "${plugin}")
  get_filename_component(kind "${relative}" DIRECTORY)
  file(MAKE_DIRECTORY "${OUT}/${kind}")
  execute_process(COMMAND "${STRIP}" --strip-unneeded -o "${OUT}/${relative}" "${plugin}" COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND plugin_copies "${OUT}/${relative}")
endforeach()

# The imports of each file, walked: a name found in DIRS is copied and its
# own imports walked in turn; a name found in none is one Windows brings
# (KERNEL32.dll, USER32.dll, api-ms-win-*). Names are matched as Windows
# does, whatever their case. (CMake's file(GET_RUNTIME_DEPENDENCIES) folds
# the names to lower case and then misses Qt6Core.dll on Linux.)
set(dll_index "")
foreach(dir IN LISTS DIRS)
  file(GLOB dlls "${dir}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" key)
    if(NOT DEFINED dll_${key})
      set(dll_${key} "${dll}")
    endif()
  endforeach()
endforeach()
list(TRANSFORM PROGRAMS REPLACE "^.*/" "${OUT}/" OUTPUT_VARIABLE pending)
list(APPEND pending ${plugin_copies})
set(seen "")
set(found "")
set(system "")
while(pending)
  list(POP_FRONT pending file)
  execute_process(COMMAND "${OBJDUMP}" -p "${file}" OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: " "" name "${import}")
    string(STRIP "${name}" name)
    string(TOLOWER "${name}" key)
    if(key IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${key}")
    if(DEFINED dll_${key})
      list(APPEND found "${dll_${key}}")
      list(APPEND pending "${dll_${key}}")
    else()
      list(APPEND system "${name}")
    endif()
  endforeach()
endwhile()
foreach(name IN LISTS system)
  # Anything of Qt's or MinGW's must have been found.
  if(name MATCHES "^([Qq][Tt]6|lib)")
    message(FATAL_ERROR "deploy-windows: ${name} is not in ${DIRS}")
  endif()
endforeach()
set(charts OFF)
foreach(dll IN LISTS found)
  # Without their symbols and debug sections, which nothing loads.
  get_filename_component(name "${dll}" NAME)
  execute_process(COMMAND "${STRIP}" --strip-unneeded -o "${OUT}/${name}" "${dll}" COMMAND_ERROR_IS_FATAL ANY)
  if(dll MATCHES "/Qt6Charts\\.dll$")
    set(charts ON)
  endif()
endforeach()
list(SORT system CASE INSENSITIVE)
message(STATUS "deploy-windows: from Windows itself: ${system}")

# Qt's folders relative to the program: without it Qt would take the
# folder above the one holding Qt6Core.dll as its prefix.
file(WRITE "${OUT}/qt.conf" "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
file(COPY "${QM}" DESTINATION "${OUT}/translations")

# The licences, in one text for the installer's licence page and the zip.
file(READ "${MIT}" mit)
file(READ "${COMMON}/LGPL-3" lgpl)
file(READ "${COMMON}/GPL-3" gpl)
set(notice "ledbuck ${VERSION}

ledbuck's own sources are under the MIT License, below.

The Qt ${QT_VERSION} libraries beside ledbuck.exe (the Qt6*.dll files and the
plugins in platforms, styles, imageformats and iconengines) are used under the
GNU Lesser General Public License version 3 (LGPL-3.0), below. They are
separate DLLs, loaded at run time: you may replace them with your own build of
the same Qt version. Where each part's sources come from, and the notices
of the libraries Qt contains (FreeType, HarfBuzz, libpng, zlib, PCRE2,
double-conversion and more): THIRD-PARTY-NOTICES.txt.
The MinGW-w64 runtime DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll) are under the
GNU General Public License version 3 with the GCC Runtime Library Exception,
libwinpthread-1.dll under the MIT License.
")
if(charts)
  string(APPEND notice "
Qt Charts (Qt6Charts.dll) is available under the GNU General Public License
version 3 (GPL-3.0) only, below. ledbuck.exe links it, so the program as a
whole, as distributed here, is under the GPL-3.0; ledbuck's own sources stay
under the MIT License.
")
endif()
set(rule "\n================================================================================\n\n")
# With Windows' line ends, for Notepad and the installer's licence page.
set(licence "${notice}${rule}MIT License (ledbuck)\n\n${mit}${rule}${lgpl}${rule}${gpl}")
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE "${OUT}/LICENSE.txt" "${licence}")

# The README and the manual as text files Notepad opens: UTF-8 with a byte
# order mark (older Notepads guess the code page otherwise), Windows' line
# ends. The manual is the manual page, unhyphenated, without the terminal's
# bold and underlining.
string(ASCII 239 187 191 bom)
file(READ "${README}" readme)
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE "${OUT}/README.txt" "${bom}${readme}")
execute_process(COMMAND "${GROFF}" -k -man -Tutf8 -rHY=0 -P-c -P-b -P-o -P-u "${MANUAL}"
                OUTPUT_VARIABLE manual COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" "\r\n" manual "${manual}")
file(WRITE "${OUT}/ledbuck-manual.txt" "${bom}${manual}")

# The notices of everything bundled, with the exact sources: qtbase's from
# the Qt cache's stamp, checked against the version of Debian's copyright
# file that describes it.
file(STRINGS "${STAMP}" qtbase_line REGEX "^qt6-base source ")
string(REGEX REPLACE "^qt6-base source " "" qtbase_version "${qtbase_line}")
file(STRINGS "${STAMP}" module_lines REGEX "  qt(svg|charts)-")
execute_process(COMMAND dpkg-query -W -f=\${Version} libqt6core6 OUTPUT_VARIABLE described_qtbase COMMAND_ERROR_IS_FATAL ANY)
if(NOT described_qtbase STREQUAL qtbase_version)
  message(FATAL_ERROR "deploy-windows: Qt was built from qt6-base ${qtbase_version}, "
                      "but Debian's copyright file here describes ${described_qtbase}")
endif()
set(parts
  "qt6-base ${qtbase_version}|libqt6core6|Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll and the plugins in platforms and styles: qtbase, built from Debian's source package qt6-base ${qtbase_version} (Debian's patches applied, https://snapshot.debian.org/package/qt6-base/${qtbase_version}/). It contains FreeType, HarfBuzz, libpng, zlib, PCRE2, double-conversion, md4c, TinyCBOR, the easing equations, SHA-3 and RFC 6234 code, each with its notice below (Debian's copyright file of that source)."
  "qtsvg 6.4.2|libqt6svg6|Qt6Svg.dll, imageformats/qsvg.dll and iconengines/qsvgicon.dll: Qt Svg, from Qt's qtsvg repository at tag v${QT_VERSION}. Debian's copyright file of the same sources:"
  "qtcharts 6.4.2|libqt6charts6|Qt6Charts.dll: Qt Charts, from Qt's qtcharts repository at tag v${QT_VERSION}. Debian's copyright file of the same sources:"
  "MinGW-w64 GCC runtime|gcc-mingw-w64-base|libstdc++-6.dll and libgcc_s_seh-1.dll: GCC's runtime from Debian's gcc-mingw-w64 GCC_VERSION, under the GPL-3 with the GCC Runtime Library Exception:"
  "MinGW-w64 winpthreads|mingw-w64-x86-64-dev|libwinpthread-1.dll: winpthreads from Debian's mingw-w64 MINGW_VERSION:"
  "nlohmann-json|nlohmann-json3-dev|ledbuck-calc.exe holds code compiled from the headers of nlohmann-json, Debian's nlohmann-json3-dev JSON_VERSION, under the MIT License:"
  "Dragonbox|libdragonbox-dev|ledbuck-calc.exe holds code compiled from the header of Dragonbox, Debian's libdragonbox-dev DRAGONBOX_VERSION, under the Apache License 2.0 with LLVM Exceptions or the Boost Software License 1.0:"
)
execute_process(COMMAND dpkg-query -W -f=\${source:Version} gcc-mingw-w64-base OUTPUT_VARIABLE gcc_version COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-query -W -f=\${Version} mingw-w64-x86-64-dev OUTPUT_VARIABLE mingw_version COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-query -W -f=\${Version} nlohmann-json3-dev OUTPUT_VARIABLE json_version COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-query -W -f=\${Version} libdragonbox-dev OUTPUT_VARIABLE dragonbox_version COMMAND_ERROR_IS_FATAL ANY)
set(notices "Third-party software in ledbuck ${VERSION} for Windows

Beside ledbuck's own programs this folder holds the parts below, and
ledbuck-calc.exe holds code of two header-only libraries, the last two
below. For each: the files, the exact sources they were built from (or the
code comes from), and the notices and
licence texts of those sources. The GNU LGPL-3.0 and GPL-3.0 they refer to
are in LICENSE.txt. The Qt module tarballs had these SHA-256 sums:
")
foreach(line IN LISTS module_lines)
  string(APPEND notices "  ${line}\n")
endforeach()
foreach(part IN LISTS parts)
  string(REPLACE "|" ";" fields "${part}")
  list(GET fields 0 title)
  list(GET fields 1 package)
  list(GET fields 2 what)
  string(REPLACE "GCC_VERSION" "${gcc_version}" what "${what}")
  string(REPLACE "MINGW_VERSION" "${mingw_version}" what "${what}")
  string(REPLACE "JSON_VERSION" "${json_version}" what "${what}")
  string(REPLACE "DRAGONBOX_VERSION" "${dragonbox_version}" what "${what}")
  file(READ "${DEBIAN_DOC}/${package}/copyright" text)
  string(APPEND notices "${rule}${title}\n\n${what}\n\n${text}")
endforeach()
string(REPLACE "\n" "\r\n" notices "${notices}")
file(WRITE "${OUT}/THIRD-PARTY-NOTICES.txt" "${bom}${notices}")
