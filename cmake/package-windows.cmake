# The setup program and the portable zip from the deployed folder, run with
# cmake -P by the windows_package target (cmake/windows.cmake), which gives:
#   SOURCE    the deployed folder; its name is the zip's top folder
#   SETUP     the setup program to write, ZIP the zip
#   NSI       packaging/windows/ledbuck.nsi, MAKENSIS Debian's makensis
#   VERSION, PUBLISHER, COPYRIGHT, ICON, DESIGN_ICON   for the installer
#   EPOCH     the date every file in the zip carries (the release's, as
#             SOURCE_DATE_EPOCH); ZIP_PROGRAM Info-ZIP's zip
# Files go in sorted by name, and carry no date of the build: the same
# inputs give the same bytes.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
list(SORT files)

# What the installer installs and its uninstaller removes again, folder by
# folder; the folders go last, deepest first.
get_filename_component(work "${SETUP}" DIRECTORY)
set(install "")
set(uninstall "")
set(dirs "")
set(size 0)
set(current "-")
foreach(file IN LISTS files)
  get_filename_component(dir "${file}" DIRECTORY)
  if(NOT dir STREQUAL current)
    string(REPLACE "/" "\\" windows_dir "${dir}")
    if(dir STREQUAL "")
      string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_dir}\"\n")
      list(APPEND dirs "${windows_dir}")
    endif()
    set(current "${dir}")
  endif()
  string(REPLACE "/" "\\" windows_file "${file}")
  string(APPEND install "  File \"${SOURCE}/${file}\"\n")
  string(APPEND uninstall "  Delete \"$INSTDIR\\${windows_file}\"\n")
  file(SIZE "${SOURCE}/${file}" bytes)
  math(EXPR size "${size} + ${bytes}")
endforeach()
list(REMOVE_DUPLICATES dirs)
list(SORT dirs ORDER DESCENDING)
foreach(dir IN LISTS dirs)
  string(APPEND uninstall "  RMDir \"$INSTDIR\\${dir}\"\n")
endforeach()
file(WRITE "${work}/ledbuck-files.nsh" "${install}")
file(WRITE "${work}/ledbuck-unfiles.nsh" "${uninstall}")
math(EXPR size_kb "(${size} + 1023) / 1024")

file(REMOVE "${SETUP}")
execute_process(
  COMMAND "${MAKENSIS}" -V2 -NOCD
          "-DVERSION=${VERSION}" "-DPUBLISHER=${PUBLISHER}" "-DCOPYRIGHT=${COPYRIGHT}" "-DSOURCE=${SOURCE}" "-DICON=${ICON}" "-DDESIGN_ICON=${DESIGN_ICON}"
          "-DFILES=${work}/ledbuck-files.nsh" "-DUNFILES=${work}/ledbuck-unfiles.nsh"
          "-DOUTFILE=${SETUP}" "-DSIZE_KB=${size_kb}" "${NSI}"
  COMMAND_ERROR_IS_FATAL ANY)

# zip keeps each file's time (in UTC here) and nothing else of the build
# machine's (-X: no owners, no extra times).
get_filename_component(top "${SOURCE}" NAME)
get_filename_component(parent "${SOURCE}" DIRECTORY)
list(TRANSFORM files PREPEND "${top}/")
execute_process(COMMAND touch -d "@${EPOCH}" ${files} WORKING_DIRECTORY "${parent}" COMMAND_ERROR_IS_FATAL ANY)
list(JOIN files "\n" names)
file(WRITE "${work}/ledbuck-zip-names" "${names}\n")
file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${ZIP_PROGRAM}" -X -D -q -9 "${ZIP}" -@
                INPUT_FILE "${work}/ledbuck-zip-names" WORKING_DIRECTORY "${parent}" COMMAND_ERROR_IS_FATAL ANY)
