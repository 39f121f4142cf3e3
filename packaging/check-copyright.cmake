# Checks that debian/copyright carries LICENSE's holder and its licence text
# word for word, as a stand-alone "License: Expat" paragraph.
# cmake -DLICENSE=path/LICENSE -DCOPYRIGHT=path/debian/copyright -P check-copyright.cmake
file(READ ${LICENSE} license)
file(READ ${COPYRIGHT} copyright)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)")
  message(FATAL_ERROR "${LICENSE}: no \"Copyright (c)\" line")
endif()
set(holder "${CMAKE_MATCH_1}")
string(FIND "${copyright}" "\nCopyright: ${holder}\n" at)
if(at LESS 0)
  message(FATAL_ERROR "${COPYRIGHT}: no \"Copyright: ${holder}\" as LICENSE says")
endif()
# The copyright format's text: every line indented by one space, an empty
# line written as " .".
string(REGEX REPLACE "^.*\n(Permission is hereby)" "\\1" text "${license}")
string(STRIP "${text}" text)
string(REPLACE "\n\n" "\n.\n" text "${text}")
string(REPLACE "\n" "\n " text "${text}")
string(FIND "${copyright}" "\n\nLicense: Expat\n ${text}\n" at)
if(at LESS 0)
  message(FATAL_ERROR "${COPYRIGHT}: its \"License: Expat\" paragraph is not LICENSE's text")
endif()
