# Run by CPack once the archive exists: CPack's zip carries each file's access and
# change times and the builder's user, so the archive is written again with the
# commit's time (SOURCE_DATE_EPOCH when set, as reproducible builds define it) and
# nothing that depends on the machine or the moment.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${CPACK_PELLROW_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE git_result ERROR_QUIET)
  if(NOT git_result EQUAL 0 OR epoch STREQUAL "")
    message(FATAL_ERROR "No commit to date the archive's files by: set SOURCE_DATE_EPOCH")
  endif()
endif()
foreach(archive IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND ${CPACK_PELLROW_PYTHON} ${CPACK_PELLROW_SOURCE_DIR}/cmake/reproducible-zip.py ${archive} ${epoch}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
