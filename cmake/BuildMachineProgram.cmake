# A program that the build runs on the build machine to write sources: natively an
# ordinary target (NATIVE_TARGET, made by the caller); in a cross build (Windows, the
# browser) the build machine's own C++ compiler makes it from SOURCES through a custom
# command, which rebuilds it whenever a source or one of DEPENDS changes.
# Sets <name>_COMMAND, what to run, and <name>_DEPENDS, what a custom command needs first.
function(pellrow_build_machine_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NATIVE_TARGET" "SOURCES;INCLUDES;DEPENDS;LIBRARIES")
  if(NOT CMAKE_CROSSCOMPILING)
    set(${name}_COMMAND $<TARGET_FILE:${arg_NATIVE_TARGET}> PARENT_SCOPE)
    set(${name}_DEPENDS ${arg_NATIVE_TARGET} PARENT_SCOPE)
    return()
  endif()
  find_program(PELLROW_HOST_CXX NAMES g++ c++ REQUIRED)
  set(program ${CMAKE_CURRENT_BINARY_DIR}/host/${name})
  list(TRANSFORM arg_INCLUDES PREPEND -I)
  add_custom_command(
    OUTPUT ${program}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/host
    COMMAND ${PELLROW_HOST_CXX} -std=c++20 -O1 ${arg_INCLUDES} ${arg_SOURCES} ${arg_LIBRARIES} -o ${program}
    DEPENDS ${arg_SOURCES} ${arg_DEPENDS}
    COMMENT "Building ${name} for the build machine"
    VERBATIM)
  set(${name}_COMMAND ${program} PARENT_SCOPE)
  set(${name}_DEPENDS ${program} PARENT_SCOPE)
endfunction()
