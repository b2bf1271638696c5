# The setup window over our Win32 layer. Windows only.
add_library(pellrow_setup_window STATIC DovraneDlg.h DovraneDlg.cpp)
target_include_directories(pellrow_setup_window PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(pellrow_setup_window PUBLIC pellrow_form_controller pellrow_window)
