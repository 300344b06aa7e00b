# Run by `cmake --install` before it writes a file: makes the folders the installation writes
# into (KV_FOLDERS, relative to the prefix), the prefix and the folders above it where they do
# not exist yet, each with the mode a distribution gives a folder (rwxr-xr-x): CMake makes a
# folder with the umask's mode, and under umask 077 no other user could read what lies in it.
# It notes in KV_RECORD which folders it made, so that the target `uninstall`
# (cmake/uninstall.cmake) removes those it leaves empty and never a folder that was there
# before. The notes of earlier installations from this build folder stay, as long as their
# folders exist: a second installation into the same prefix finds them made.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(made "")
if(EXISTS "${KV_RECORD}")
  file(STRINGS "${KV_RECORD}" earlier ENCODING UTF-8)
  foreach(folder IN LISTS earlier)
    if(IS_DIRECTORY "${folder}")
      list(APPEND made "${folder}")
    endif()
  endforeach()
endif()
# Each folder after the one it lies in.
set(missing "")
set(folder "${root}")
while(NOT IS_DIRECTORY "${folder}" AND NOT folder STREQUAL "")
  list(PREPEND missing "${folder}")
  get_filename_component(above "${folder}" DIRECTORY)
  if(above STREQUAL folder)
    break()
  endif()
  set(folder "${above}")
endwhile()
foreach(folder IN LISTS KV_FOLDERS)
  if(NOT IS_DIRECTORY "${root}/${folder}")
    list(APPEND missing "${root}/${folder}")
  endif()
endforeach()
foreach(folder IN LISTS missing)
  file(MAKE_DIRECTORY "${folder}")
  file(CHMOD "${folder}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
  list(APPEND made "${folder}")
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" lines)
file(WRITE "${KV_RECORD}" "${lines}\n")
