# Our thin layer over Win32 windows: the application object, the dialog base with its data
# exchange, the message boxes and the handle owners. Windows only.
add_library(pellrow_window STATIC
  Application.h Application.cpp ApplicationTitle.h
  Dialog.h Dialog.cpp DataExchange.h DataExchange.cpp
  MessageBoxes.h MessageBoxes.cpp UniqueHandle.h)
target_include_directories(pellrow_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(pellrow_window PUBLIC pellrow_platform user32 gdi32)
