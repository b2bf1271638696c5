# Debian's emscripten for the browser page. This machine's node is not Debian's own build
# and finds emscripten's JS helpers only through NODE_PATH, at configure time and for every
# compile and link the build runs later.
set(PELLROW_EMSCRIPTEN_NODE_PATH /usr/share/nodejs CACHE PATH "Where emscripten's JS helpers are installed")
set(ENV{NODE_PATH} ${PELLROW_EMSCRIPTEN_NODE_PATH})
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PELLROW_EMSCRIPTEN_NODE_PATH})
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PELLROW_EMSCRIPTEN_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PELLROW_EMSCRIPTEN_NODE_PATH})
# A throw without exception support aborts the whole module, so every part is built with it:
# the browser's own exceptions for wasm, which need no JS wrapper around each call that
# may throw (a smaller module and smaller glue than emscripten's JS exceptions). Every byte
# of the module is a byte of the page to read before the form is usable, so it is linked
# as one (link-time optimisation: some 7 KiB less).
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-flto")
