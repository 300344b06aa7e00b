# cmake -DKV_SOURCE_DIR=<source folder> -P installdirs_test.cmake
# The path from the installed program's folder to its sound player's folder, which the
# program is built with, for the layouts that distributions and users configure.
include(${KV_SOURCE_DIR}/cmake/installdirs.cmake)

set(failures 0)
# bindir | libdir/kalvento | prefix | expected path from bindir
foreach(case
    "bin|lib/kalvento|/usr/local|../lib/kalvento"
    "bin|lib/x86_64-linux-gnu/kalvento|/usr|../lib/x86_64-linux-gnu/kalvento"
    "bin|/usr/lib/x86_64-linux-gnu/kalvento|/usr|../lib/x86_64-linux-gnu/kalvento"
    "/usr/games|lib/kalvento|/usr|../lib/kalvento"
    "bin/|/usr//lib64/kalvento/|/usr/|../lib64/kalvento"
    "bin|/opt/kalvento/lib/kalvento|/usr|../../opt/kalvento/lib/kalvento"
    "bin|lib/kalvento|/|../lib/kalvento"
    "libexec/kalvento|lib/kalvento|/app|../../lib/kalvento")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 bindir)
  list(GET parts 1 moduledir)
  list(GET parts 2 prefix)
  list(GET parts 3 expected)
  kv_path_between(found "${bindir}" "${moduledir}" "${prefix}")
  if(NOT found STREQUAL expected)
    message(SEND_ERROR "${bindir} -> ${moduledir} below ${prefix}: ${found}, expected ${expected}")
    math(EXPR failures "${failures} + 1")
  endif()
  # The path leads where the module is installed.
  kv_prefix_relative(bin "${bindir}" "${prefix}")
  kv_prefix_relative(module "${moduledir}" "${prefix}")
  get_filename_component(reached "/root/p/${bin}/${found}" ABSOLUTE)
  get_filename_component(installed "/root/p/${module}" ABSOLUTE)
  if(NOT reached STREQUAL installed)
    message(SEND_ERROR "${case}: ${reached} is not ${installed}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} failures")
endif()
