# Run by `cmake --install`: writes the manual pages, which name the documentation folder, with
# the folder of this installation. The prefix is known only now (`--prefix`), and a package's
# staging folder (DESTDIR) is not part of it. Set by the install code: KV_DOCDIR (relative to
# the prefix, or absolute), KV_SOURCE_DIR, KV_MAN_DIR (where the pages are written).
set(folder "${KV_DOCDIR}")
if(NOT IS_ABSOLUTE "${folder}")
  set(folder "${CMAKE_INSTALL_PREFIX}/${folder}")
endif()
# As roff reads it: a backslash escaped, a hyphen a minus sign and a blank one that is never
# stretched (a path is copied as it stands), and the whole never hyphenated at a line's end.
string(REPLACE "\\" "\\e" folder "${folder}/")
string(REPLACE "-" "\\-" folder "${folder}")
string(REPLACE " " "\\ " folder "${folder}")
set(KV_DOC_FOLDER "\\%${folder}")
foreach(page kalvento.6 kalvento.de.6)
  configure_file("${KV_SOURCE_DIR}/desktop/${page}.in" "${KV_MAN_DIR}/${page}" @ONLY)
endforeach()
