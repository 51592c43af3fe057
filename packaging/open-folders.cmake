# Run by install before anything is installed: makes the folders the install puts files in, each level
# that does not exist yet, with mode 755. CMake makes a file's missing folders itself with the mode the
# umask leaves (700 under umask 077, which sudo keeps from the user), so no other user could start the
# game. Folders that exist already keep their modes (Debian's /usr/local ones are 2775).
# Reads kasarindo_install_folders, the folders relative to the prefix.
set(root "$ENV{DESTDIR}")
foreach(folder ${kasarindo_install_folders})
  set(path "${root}")
  string(REPLACE "/" ";" parts "${CMAKE_INSTALL_PREFIX}/${folder}")
  foreach(part ${parts})
    if(part STREQUAL "")
      continue()
    endif()
    set(path "${path}/${part}")
    if(NOT IS_DIRECTORY "${path}")
      file(MAKE_DIRECTORY "${path}")
      file(CHMOD "${path}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                 WORLD_READ WORLD_EXECUTE)
    endif()
  endforeach()
endforeach()
