# Read by CPack before it makes the package: every file and archive member of the package carries the
# time of the sources, not of the build. That is SOURCE_DATE_EPOCH when the builder gives one, else the
# time of the last commit, else, in sources without their history, the changelog's newest entry.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY "${CPACK_KASARINDO_SOURCE_DIR}"
    OUTPUT_VARIABLE time
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed
    ERROR_QUIET)
  if(failed OR NOT time MATCHES "^[0-9]+$")
    file(STRINGS "${CPACK_KASARINDO_SOURCE_DIR}/packaging/changelog" signed REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" date "${signed}")
    execute_process(COMMAND date -u -d "${date}" +%s OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE failed)
    if(failed OR NOT time MATCHES "^[0-9]+$")
      message(FATAL_ERROR "no time for the package: no commit, and no date in packaging/changelog")
    endif()
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${time}")
endif()
