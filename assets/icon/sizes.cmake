# The application icon's sizes in pixels: each has a PNG rendering in this
# folder (scripts/make-brand-assets), compiled into the program for its
# windows and installed into the hicolor icon theme.
set(LEDBUCK_ICON_SIZES 16 20 24 32 40 48 64 128 256)

# The sizes installed into hicolor: all but those for which Debian's
# hicolor index.theme lists no folder, where desktops would not look.
set(LEDBUCK_ICON_THEME_SIZES ${LEDBUCK_ICON_SIZES})
list(REMOVE_ITEM LEDBUCK_ICON_THEME_SIZES 20 40)

# `cmake -P` on this file prints the sizes, for scripts.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${LEDBUCK_ICON_SIZES})
endif()
