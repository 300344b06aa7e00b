# cmake -DKV_SOURCE_DIR=<source folder> -DKV_WORK=<folder for the test> -DKV_PROGRAM=<program>
#   -DKV_SOUND_PLAYER=<sound player> -DKV_GENERATOR=<generator> -DKV_CXX=<compiler>
#   -P installation_test.cmake
# Run under umask 077, as a school's administrator installs. A build folder of its own (this
# source configured, with the program and the sound player this build made), so that nothing
# else writes into it while it is watched:
# - installed whole, and the word material alone, each into a prefix that does not exist yet:
#   every folder and file it makes has the mode a distribution gives it, the build folder gets no
#   file from the installation (the lists it writes are written in place, so they stay the files
#   of the user who built), and uninstalling removes the prefix and the folder above it that the
#   whole installation made;
# - installed into a prefix whose name holds a blank, an umlaut and a plus, with the desktop's
#   caches written as the README says, then uninstalled as the target `uninstall` does: every file
#   and cache Kalvento brought goes with every folder made for them, and what was there before
#   (another program's menu entry and file type with their caches, an empty folder) stays as it
#   was, its caches written anew readable by every user.
cmake_minimum_required(VERSION 3.24)
file(REMOVE_RECURSE "${KV_WORK}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed (${failed}):\n${out}")
  endif()
endfunction()
# The modes of every entry below `folder`, one "<mode> <type> <path>" a line.
function(modes folder out)
  execute_process(COMMAND find "${folder}" -mindepth 1 -printf "%m %y %P\n" OUTPUT_VARIABLE lines
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "find failed on ${folder}")
  endif()
  string(REPLACE "\n" ";" lines "${lines}")
  list(FILTER lines EXCLUDE REGEX "^$")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
function(inodes out)
  execute_process(COMMAND stat -c "%i %n" ${ARGN} OUTPUT_VARIABLE lines RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "stat failed on ${ARGN}")
  endif()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
# The build's two lists are still the files the build made (`step` wrote them in place).
function(lists_kept step)
  inodes(now ${lists})
  if(NOT now STREQUAL lists_built)
    message(FATAL_ERROR "${step} made the lists anew:\n${lists_built}\n${now}")
  endif()
endfunction()

set(build "${KV_WORK}/build")
run(${CMAKE_COMMAND} -S "${KV_SOURCE_DIR}" -B "${build}" -G "${KV_GENERATOR}" "-DCMAKE_CXX_COMPILER=${KV_CXX}"
  -DKALVENTO_BUILD_TESTS=OFF)
file(CREATE_LINK "${KV_PROGRAM}" "${build}/kalvento" COPY_ON_ERROR)
file(CREATE_LINK "${KV_SOUND_PLAYER}" "${build}/kalvento_sound.so" COPY_ON_ERROR)
set(lists "${build}/install_folders.txt" "${build}/install_manifest.txt"
  "${build}/install_manifest_wordmaterial.txt")
foreach(list IN LISTS lists)
  if(NOT EXISTS "${list}")
    message(FATAL_ERROR "The build did not make ${list}: the installation would, as root under sudo")
  endif()
endforeach()
inodes(lists_built ${lists})
file(TOUCH "${KV_WORK}/built")

# `command` installs into `folder`/`prefix`, which does not exist yet: every folder and file
# below `folder` has the mode a distribution gives it, and the build folder holds no file the
# installation made or wrote but the lists.
function(install_fresh folder prefix)
  run(${CMAKE_COMMAND} --install "${build}" --prefix "${KV_WORK}/${folder}/${prefix}" ${ARGN})
  execute_process(COMMAND find "${build}" -newer "${KV_WORK}/built" OUTPUT_VARIABLE written)
  string(REPLACE "\n" ";" written "${written}")
  list(FILTER written EXCLUDE REGEX "^$")
  list(REMOVE_ITEM written ${lists})
  if(written)
    message(FATAL_ERROR "The installation wrote into the build folder:\n${written}")
  endif()
  lists_kept("The installation")
  modes("${KV_WORK}/${folder}" entries)
  list(LENGTH entries count)
  if(count LESS 20)
    message(FATAL_ERROR "The installation made only ${count} folders and files")
  endif()
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^755 d " OR entry STREQUAL "755 f ${prefix}/bin/kalvento" OR
       (entry MATCHES "^644 f " AND NOT entry STREQUAL "644 f ${prefix}/bin/kalvento"))
      continue()
    endif()
    message(SEND_ERROR "Not the mode a distribution gives it: ${entry}")
  endforeach()
endfunction()
install_fresh(neu Präfix)
install_fresh(wörter Präfix --component wordmaterial)
if(NOT EXISTS "${KV_WORK}/wörter/Präfix/share/kalvento/text/Hauptbausteine.Txt")
  message(FATAL_ERROR "The word material alone did not install")
endif()
run(${CMAKE_COMMAND} -DKV_BINARY_DIR=${build} -P "${KV_SOURCE_DIR}/cmake/uninstall.cmake")
if(EXISTS "${KV_WORK}/neu")
  modes("${KV_WORK}/neu" left)
  message(FATAL_ERROR "Left after uninstalling from a prefix the installation made: ${KV_WORK}/neu\n${left}")
endif()

set(prefix "${KV_WORK}/Meine Ablage ü+")
file(MAKE_DIRECTORY "${prefix}/share/applications" "${prefix}/share/mime/packages" "${prefix}/lib")
file(WRITE "${prefix}/share/applications/other.desktop"
  "[Desktop Entry]\nType=Application\nName=Other\nExec=other\nMimeType=text/x-other;\n")
file(WRITE "${prefix}/share/mime/packages/other.xml"
  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
  "  <mime-type type=\"text/x-other\"><comment>Other</comment><glob pattern=\"*.other\"/></mime-type>\n"
  "</mime-info>\n")
find_program(desktop_db update-desktop-database)
find_program(mime_db update-mime-database)
find_program(icon_cache gtk-update-icon-cache)
# The desktop's caches, written as the README says.
function(update_caches)
  set(umask sh -c "umask 022 && exec \"$0\" \"$@\"")
  if(desktop_db)
    run(${umask} ${desktop_db} "${prefix}/share/applications")
  endif()
  if(mime_db)
    run(${umask} ${mime_db} "${prefix}/share/mime")
  endif()
  if(icon_cache AND IS_DIRECTORY "${prefix}/share/icons/hicolor")
    run(${umask} ${icon_cache} -q -f -t "${prefix}/share/icons/hicolor")
  endif()
endfunction()
update_caches()
file(GLOB_RECURSE expected LIST_DIRECTORIES true "${prefix}/*")

# Twice, as a second installation into the same prefix finds the folders made by the first.
run(${CMAKE_COMMAND} --install "${build}" --prefix "${prefix}")
run(${CMAKE_COMMAND} --install "${build}" --prefix "${prefix}")
file(GLOB_RECURSE installed LIST_DIRECTORIES false "${prefix}/*")
list(LENGTH installed count)
if(count LESS 50)
  message(FATAL_ERROR "The installation wrote only ${count} files")
endif()
update_caches()

run(${CMAKE_COMMAND} -DKV_BINARY_DIR=${build} -P "${KV_SOURCE_DIR}/cmake/uninstall.cmake")
file(GLOB_RECURSE left LIST_DIRECTORIES true "${prefix}/*")
list(SORT left)
list(SORT expected)
if(NOT left STREQUAL expected)
  list(JOIN left "\n  " left)
  message(FATAL_ERROR "Left after uninstalling:\n  ${left}")
endif()
# A cache `file` written by `tool` (where it is installed) names what stays, not what went.
function(written_anew tool file gone stays what)
  if(tool)
    file(READ "${file}" cache)
    if(cache MATCHES "${gone}" OR NOT cache MATCHES "${stays}")
      message(FATAL_ERROR "The ${what} cache was not written anew:\n${cache}")
    endif()
  endif()
endfunction()
written_anew("${desktop_db}" "${prefix}/share/applications/mimeinfo.cache" "kalvento" "other.desktop" "menu entries'")
written_anew("${mime_db}" "${prefix}/share/mime/globs2" "tilvex" "text/x-other" "file types'")
# The caches the uninstallation wrote anew, and the folder of the other type's media.
modes("${prefix}/share" entries)
list(FILTER entries INCLUDE REGEX " (applications/mimeinfo.cache|mime/[^/]+|mime/text/.*)$")
list(FILTER entries EXCLUDE REGEX " mime/packages$")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^(644 f|755 d) ")
    message(SEND_ERROR "A cache not every user may read: ${entry}")
  endif()
endforeach()

# Once more: nothing is listed, and it says what to do; the lists are still those the build
# made.
execute_process(COMMAND ${CMAKE_COMMAND} -DKV_BINARY_DIR=${build}
  -P "${KV_SOURCE_DIR}/cmake/uninstall.cmake" RESULT_VARIABLE failed ERROR_VARIABLE out)
if(NOT failed OR NOT out MATCHES "Nothing to uninstall.*Install into the prefix")
  message(FATAL_ERROR "A second uninstall does not say that nothing is listed (${failed}):\n${out}")
endif()
lists_kept("Uninstalling")
file(REMOVE_RECURSE "${KV_WORK}")
