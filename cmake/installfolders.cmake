# Run by `cmake --install` before it writes a file: notes in KV_RECORD which of the folders the
# installation writes into (KV_FOLDERS, relative to the prefix) do not exist yet, so that the
# target `uninstall` (cmake/uninstall.cmake) removes those it leaves empty and never a folder
# that was there before. The notes of earlier installations from this build folder stay, as
# long as their folders exist: a second installation into the same prefix finds them made.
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
foreach(folder IN LISTS KV_FOLDERS)
  if(NOT IS_DIRECTORY "${root}/${folder}")
    list(APPEND made "${root}/${folder}")
  endif()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" lines)
file(WRITE "${KV_RECORD}" "${lines}\n")
