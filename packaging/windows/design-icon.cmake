# The design file's icon for Windows, ledbuck-design.ico, from the icon the
# desktop shows for the type (assets/mime): each size drawn by rsvg-convert,
# put together by icotool, the largest as PNG as Windows takes it. Run with
# cmake -P by cmake/windows.cmake, which gives:
#   SVG      the icon's source
#   OUT      the .ico to write
#   RSVG     rsvg-convert (Debian's librsvg2-bin), ICOTOOL icotool (icoutils)
# The same source gives the same bytes.
cmake_minimum_required(VERSION 3.25)

# Explorer's sizes: small icons, lists, tiles, and the largest view.
set(sizes 16 24 32 48 256)
get_filename_component(work "${OUT}" DIRECTORY)
set(images "")
foreach(size IN LISTS sizes)
  set(png "${work}/ledbuck-design-${size}.png")
  execute_process(COMMAND "${RSVG}" -w ${size} -h ${size} -o "${png}" "${SVG}" COMMAND_ERROR_IS_FATAL ANY)
  if(size EQUAL 256)
    list(APPEND images -r "${png}")
  else()
    list(APPEND images "${png}")
  endif()
endforeach()
execute_process(COMMAND "${ICOTOOL}" -c -o "${OUT}" ${images} COMMAND_ERROR_IS_FATAL ANY)
