# The target `uninstall`: removes the files that the last `cmake --install` from this build
# folder wrote (install_manifest.txt), brings the desktop's caches of the menu entries, the MIME
# types and the icons up to date (or removes them where Kalvento's installation made their
# folder and nothing else is left in it), and removes the folders the installations made
# (cmake/installfolders.cmake noted them) that are left empty.
#
#   cmake -DKV_BINARY_DIR=<build folder> -P cmake/uninstall.cmake
cmake_minimum_required(VERSION 3.24)
set(manifest "${KV_BINARY_DIR}/install_manifest.txt")
set(record "${KV_BINARY_DIR}/install_folders.txt")
# The build makes both lists empty, and they are emptied here, not removed: they stay the files
# of the user who built, also when the installation and this target run through sudo.
set(files "")
if(EXISTS "${manifest}")
  file(STRINGS "${manifest}" files ENCODING UTF-8)
endif()
if(NOT files)
  message(FATAL_ERROR "Nothing to uninstall: ${manifest} lists nothing. It lists what `cmake --install` "
    "wrote from this build folder. Install into the prefix to be removed once more "
    "(cmake --install <build folder> --prefix <dir>), then run this target again.")
endif()
set(made "")
if(EXISTS "${record}")
  file(STRINGS "${record}" made ENCODING UTF-8)
endif()

set(applications "")
set(mime "")
set(icons "")
set(media "")
foreach(file IN LISTS files)
  # The media of the types a MIME package defines (application of application/x-tilvex).
  if(file MATCHES "/mime/packages/[^/]+\\.xml$" AND EXISTS "${file}")
    file(STRINGS "${file}" types REGEX "<mime-type type=\"[^/\"]+/")
    foreach(type IN LISTS types)
      if(type MATCHES "<mime-type type=\"([^/\"]+)/")
        list(APPEND media "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endif()
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  # The folders whose caches the desktop reads, from the files that were in them.
  if(file MATCHES "^(.*/applications)/[^/]+\\.desktop$")
    set(applications "${CMAKE_MATCH_1}")
  elseif(file MATCHES "^(.*/mime)/packages/[^/]+\\.xml$")
    set(mime "${CMAKE_MATCH_1}")
  elseif(file MATCHES "^(.*/icons/hicolor)/")
    set(icons "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Whether `folder` (and every folder below it) holds no file but those named in `allowed`.
function(kv_holds_only folder allowed out)
  file(GLOB_RECURSE left LIST_DIRECTORIES false "${folder}/*")
  set(others "")
  foreach(f IN LISTS left)
    get_filename_component(name "${f}" NAME)
    if(NOT name IN_LIST allowed)
      list(APPEND others "${f}")
    endif()
  endforeach()
  if(others)
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# Removes `folder` where it exists and holds nothing.
function(kv_remove_if_empty folder)
  if(IS_DIRECTORY "${folder}")
    file(GLOB entries LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(NOT entries)
      message(STATUS "Removing the folder ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endfunction()

# Each cache: removed where Kalvento made its folder and nothing else is left there, else
# written anew by the desktop's tool where it is installed.
function(kv_update_cache folder generated tool)
  if(NOT folder OR NOT IS_DIRECTORY "${folder}")
    return()
  endif()
  kv_holds_only("${folder}" "${generated}" only_generated)
  if(only_generated AND "${folder}" IN_LIST made)
    message(STATUS "Removing the cache in ${folder}")
    file(REMOVE_RECURSE "${folder}")
    return()
  endif()
  list(GET tool 0 name)
  find_program(found_${name} ${name})
  if(found_${name})
    list(REMOVE_AT tool 0)
    message(STATUS "Updating the cache in ${folder}")
    # The tools write their caches with the umask's mode: with 077 no other user's desktop
    # could read them.
    execute_process(COMMAND sh -c "umask 022 && exec \"$0\" \"$@\"" ${found_${name}} ${tool} "${folder}"
      RESULT_VARIABLE failed OUTPUT_QUIET)
    if(failed)
      message(WARNING "${name} failed on ${folder}")
    endif()
  endif()
endfunction()
kv_update_cache("${applications}" "mimeinfo.cache" "update-desktop-database")
# update-mime-database writes every file of the folder but packages/ from what packages/ holds.
set(mime_generated "")
if(mime)
  file(GLOB_RECURSE mime_generated LIST_DIRECTORIES false RELATIVE "${mime}" "${mime}/*")
  list(FILTER mime_generated EXCLUDE REGEX "^packages/")
  list(TRANSFORM mime_generated REPLACE "^.*/" "")
endif()
kv_update_cache("${mime}" "${mime_generated}" "update-mime-database")
# It writes each type into a folder of its media (application/), which it makes, and leaves
# that folder behind empty once its last type is gone.
foreach(name IN LISTS media)
  set(folder "${mime}/${name}")
  if(mime)
    kv_remove_if_empty("${folder}")
  endif()
endforeach()
kv_update_cache("${icons}" "icon-theme.cache" "gtk-update-icon-cache;-f;-t")

# The folders the installations made, the deepest first, where they are left empty.
list(SORT made ORDER DESCENDING)
foreach(folder IN LISTS made)
  kv_remove_if_empty("${folder}")
endforeach()
file(WRITE "${manifest}" "")
file(WRITE "${record}" "")
