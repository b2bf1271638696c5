# The release archive: `cmake --build --preset windows --target package` makes
# Pellrow-VERSION-win64.zip holding both programs, the browser page when one has been
# built, README.txt (CRLF line ends, for Notepad), the licence and SHA256SUMS. The
# archive is reproducible: the programs carry no build time and no build path (see the
# top-level file), and ReproducibleZip.cmake rewrites the archive with fixed times and
# order once CPack has made it.

# Taken into the archive only when the file exists when the package is made.
set(PELLROW_WEB_PAGE ${PROJECT_SOURCE_DIR}/build/web/Pellrow.html CACHE FILEPATH
    "The browser edition's page (Pellrow.html) for the release archive; left out when absent")

configure_file(${PROJECT_SOURCE_DIR}/docs/README.txt.in ${CMAKE_BINARY_DIR}/package/README.txt @ONLY
               NEWLINE_STYLE CRLF)

install(TARGETS Pellrow mmscfg RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
install(FILES ${PELLROW_WEB_PAGE} DESTINATION . OPTIONAL)
# Runs after every file above is in place, in the folder the archive is made from.
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/FinishPackage.cmake)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
# The files at the archive's root: unpacked with Windows' "Extract All", they land in a
# folder named after the archive anyway.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_SOURCE_GENERATOR "")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CPACK_PELLROW_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PELLROW_PYTHON ${Python3_EXECUTABLE})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/ReproducibleZip.cmake)
include(CPack)
