# The manual pages name the documentation folder of the prefix they are installed into. The
# configure step writes them into the build folder for the configured prefix; `cmake --install`
# installs those and then writes the installed copies once more, in place, for the prefix it
# installs into (`--prefix`, known only then). So the installation makes no file in the build
# folder, which an installation run through sudo would leave to root. A package's staging
# folder (DESTDIR) is not part of the folder named.

# Writes the English and the German page (desktop/kalvento.6.in, desktop/kalvento.de.6.in of
# `source_dir`) to `english` and `german`, naming the documentation folder `docdir` (relative to
# `prefix`, or absolute). A page that exists is written in place and keeps its mode.
function(kv_man_pages source_dir docdir prefix english german)
  if(NOT IS_ABSOLUTE "${docdir}")
    set(docdir "${prefix}/${docdir}")
  endif()
  # As roff reads it: a backslash escaped, a hyphen a minus sign and a blank one that is never
  # stretched (a path is copied as it stands), and the whole never hyphenated at a line's end.
  string(REPLACE "\\" "\\e" folder "${docdir}/")
  string(REPLACE "-" "\\-" folder "${folder}")
  string(REPLACE " " "\\ " folder "${folder}")
  set(KV_DOC_FOLDER "\\%${folder}")
  foreach(page "kalvento.6=${english}" "kalvento.de.6=${german}")
    string(FIND "${page}" "=" at)
    string(SUBSTRING "${page}" 0 ${at} name)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${page}" ${at} -1 out)
    file(READ "${source_dir}/desktop/${name}.in" text)
    string(CONFIGURE "${text}" text @ONLY)
    file(WRITE "${out}" "${text}")
  endforeach()
endfunction()

# Run by `cmake --install` once it has installed the pages into `mandir` (relative to the
# prefix, or absolute): writes them for the prefix installed into.
function(kv_installed_man_pages source_dir docdir mandir)
  if(NOT IS_ABSOLUTE "${mandir}")
    set(mandir "${CMAKE_INSTALL_PREFIX}/${mandir}")
  endif()
  set(mandir "$ENV{DESTDIR}${mandir}")
  kv_man_pages("${source_dir}" "${docdir}" "${CMAKE_INSTALL_PREFIX}" "${mandir}/man6/kalvento.6"
    "${mandir}/de/man6/kalvento.6")
endfunction()
