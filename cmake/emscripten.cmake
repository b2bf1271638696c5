# Debian's emscripten for the browser page. This machine's node is not Debian's own build
# and finds emscripten's JS helpers only through NODE_PATH, at configure time and for every
# compile and link the build runs later.
set(PELLROW_EMSCRIPTEN_NODE_PATH /usr/share/nodejs CACHE PATH "Where emscripten's JS helpers are installed")
set(ENV{NODE_PATH} ${PELLROW_EMSCRIPTEN_NODE_PATH})
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PELLROW_EMSCRIPTEN_NODE_PATH})
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PELLROW_EMSCRIPTEN_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PELLROW_EMSCRIPTEN_NODE_PATH})
# The page's module is built without exception support (emscripten's default: a throw
# stops the whole module): nothing in it throws but an allocation that fails, and the
# support would make a fifth of its code, which every browser compiles before the form is
# usable. Every byte of the module is a byte of the page to read, so it is linked as one
# (link-time optimisation).
set(CMAKE_CXX_FLAGS_INIT "-flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-flto")
