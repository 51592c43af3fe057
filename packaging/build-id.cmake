# Run by CPack on the staged package tree, after it has stripped the executable: the executable's build ID
# is worked out again from the bytes the package ships. The linker's ID covers the debug information too,
# which the package leaves out and which GCC does not always write the same way: two builds of one commit
# have given executables that differed in one location-list entry of the debug information and nowhere
# else, so the two packages differed in the build ID alone. debugedit recomputes the ID over the file as it
# is, with the package's name and version as the seed.
if(NOT CPACK_KASARINDO_DEBUGEDIT)
  message(FATAL_ERROR "debugedit is not installed (Debian package debugedit): the package's executable "
                      "needs it for a build ID that depends only on what the package holds")
endif()
file(GLOB_RECURSE executables LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/kasarindo/kasarindo")
if(NOT executables)
  message(FATAL_ERROR "no lib/kasarindo/kasarindo in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(executable ${executables})
  execute_process(COMMAND "${CPACK_KASARINDO_DEBUGEDIT}" --build-id
                          "--build-id-seed=${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}" "${executable}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
