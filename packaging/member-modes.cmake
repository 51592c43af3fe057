# Run by CPack on the package it made. CPack gives the package's three members the modes of the files it
# wrote them from, which the umask of whoever runs cpack decides. GNU ar's deterministic mode writes
# them again, in the same order, with the mode 644, the owner 0 and the time 0.
foreach(deb ${CPACK_PACKAGE_FILES})
  set(members ${deb}.members)
  file(REMOVE_RECURSE ${members})
  file(MAKE_DIRECTORY ${members})
  execute_process(COMMAND ${CPACK_KASARINDO_AR} t ${deb}
                  OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" names "${names}")
  execute_process(COMMAND ${CPACK_KASARINDO_AR} x ${deb} WORKING_DIRECTORY ${members} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${deb})
  execute_process(COMMAND ${CPACK_KASARINDO_AR} qcD ${deb} ${names}
                  WORKING_DIRECTORY ${members} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${members})
endforeach()
