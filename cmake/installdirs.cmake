# Where the installed program finds what it loads at run time, as a path relative to its own
# folder: the program carries no path of the build machine and still works wherever the
# installation is moved or unpacked (DESTDIR, `cmake --install --prefix`, a relocated tree).

# `dir` relative to `prefix`. GNUInstallDirs gives relative folders, but a distribution may
# pass an absolute one (-DCMAKE_INSTALL_LIBDIR=/usr/lib/x86_64-linux-gnu).
function(kv_prefix_relative out dir prefix)
  if(IS_ABSOLUTE "${dir}")
    file(RELATIVE_PATH dir "${prefix}" "${dir}")
  endif()
  string(REGEX REPLACE "/+$" "" dir "${dir}")
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# The path that leads from the installed folder `from` to the installed folder `to` (each
# relative to `prefix` or absolute), e.g. "../lib/kalvento" from "bin" to "lib/kalvento".
function(kv_path_between out from to prefix)
  kv_prefix_relative(from "${from}" "${prefix}")
  kv_prefix_relative(to "${to}" "${prefix}")
  # Both hang below one made-up root, so ".." in either (a folder outside the prefix) still
  # gives the right path.
  get_filename_component(from "/kv-prefix/a/b/c/d/${from}" ABSOLUTE)
  get_filename_component(to "/kv-prefix/a/b/c/d/${to}" ABSOLUTE)
  file(RELATIVE_PATH rel "${from}" "${to}")
  if(rel STREQUAL "")
    set(rel ".")
  endif()
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()
