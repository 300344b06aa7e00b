# cmake -DKV_SOURCE_DIR=<source folder> -DKV_BINARY_DIR=<build folder> -P uninstall_test.cmake
# Installed into a prefix whose name holds a blank, an umlaut and a plus, with the desktop's
# caches written as the README says, then uninstalled as the target `uninstall` does: every file
# and cache Kalvento brought goes with every folder made for them, and what was there before
# (another program's menu entry and file type with their caches, an empty folder) stays as it
# was.
cmake_minimum_required(VERSION 3.24)
set(prefix "${KV_BINARY_DIR}/uninstall-test/Meine Ablage ü+")
file(REMOVE_RECURSE "${KV_BINARY_DIR}/uninstall-test")
file(MAKE_DIRECTORY "${prefix}/share/applications" "${prefix}/share/mime/packages" "${prefix}/lib")
file(WRITE "${prefix}/share/applications/other.desktop"
  "[Desktop Entry]\nType=Application\nName=Other\nExec=other\nMimeType=text/x-other;\n")
file(WRITE "${prefix}/share/mime/packages/other.xml"
  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
  "  <mime-type type=\"text/x-other\"><comment>Other</comment><glob pattern=\"*.other\"/></mime-type>\n"
  "</mime-info>\n")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed (${failed}):\n${out}")
  endif()
endfunction()
find_program(desktop_db update-desktop-database)
find_program(mime_db update-mime-database)
find_program(icon_cache gtk-update-icon-cache)
# The desktop's caches, written as the README says.
function(update_caches)
  if(desktop_db)
    run(${desktop_db} "${prefix}/share/applications")
  endif()
  if(mime_db)
    run(${mime_db} "${prefix}/share/mime")
  endif()
  if(icon_cache AND IS_DIRECTORY "${prefix}/share/icons/hicolor")
    run(${icon_cache} -q -f -t "${prefix}/share/icons/hicolor")
  endif()
endfunction()
update_caches()
file(GLOB_RECURSE expected LIST_DIRECTORIES true "${prefix}/*")

# Twice, as a second installation into the same prefix finds the folders made by the first.
run(${CMAKE_COMMAND} --install "${KV_BINARY_DIR}" --prefix "${prefix}")
run(${CMAKE_COMMAND} --install "${KV_BINARY_DIR}" --prefix "${prefix}")
file(GLOB_RECURSE installed LIST_DIRECTORIES false "${prefix}/*")
list(LENGTH installed count)
if(count LESS 50)
  message(FATAL_ERROR "The installation wrote only ${count} files")
endif()
update_caches()

run(${CMAKE_COMMAND} -DKV_BINARY_DIR=${KV_BINARY_DIR} -P "${KV_SOURCE_DIR}/cmake/uninstall.cmake")
file(GLOB_RECURSE left LIST_DIRECTORIES true "${prefix}/*")
list(SORT left)
list(SORT expected)
if(NOT left STREQUAL expected)
  list(JOIN left "\n  " left)
  message(FATAL_ERROR "Left after uninstalling:\n  ${left}")
endif()
if(desktop_db)
  file(READ "${prefix}/share/applications/mimeinfo.cache" cache)
  if(cache MATCHES "kalvento" OR NOT cache MATCHES "other.desktop")
    message(FATAL_ERROR "The menu entries' cache was not written anew:\n${cache}")
  endif()
endif()
if(mime_db)
  file(READ "${prefix}/share/mime/globs2" globs)
  if(globs MATCHES "tilvex" OR NOT globs MATCHES "text/x-other")
    message(FATAL_ERROR "The file types' cache was not written anew:\n${globs}")
  endif()
endif()

# Once more: nothing is listed, and it says what to do.
execute_process(COMMAND ${CMAKE_COMMAND} -DKV_BINARY_DIR=${KV_BINARY_DIR}
  -P "${KV_SOURCE_DIR}/cmake/uninstall.cmake" RESULT_VARIABLE failed ERROR_VARIABLE out)
if(NOT failed OR NOT out MATCHES "Nothing to uninstall.*Install into the prefix")
  message(FATAL_ERROR "A second uninstall does not say that nothing is listed (${failed}):\n${out}")
endif()
file(REMOVE_RECURSE "${KV_BINARY_DIR}/uninstall-test")
