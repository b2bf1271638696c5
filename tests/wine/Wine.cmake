# Window tests under Wine, on the screen the run provides. pellrow_window_tests runs the
# layer and the setup window inside its own process; pellrow_program_tests starts the real
# Pellrow.exe and works it from outside, as a user would. They share one screen and its
# keyboard focus, so none of them runs beside another. All of them run on one desktop,
# held open from before the first to after the last (DesktopHolder.cpp says why).
set(pellrow_window_test_properties TIMEOUT 120 RESOURCE_LOCK wine_screen FIXTURES_REQUIRED wine_desktop)

add_executable(pellrow_desktop_holder ${CMAKE_CURRENT_LIST_DIR}/DesktopHolder.cpp)
add_test(NAME pellrow_desktop_hold
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop.sh start $<TARGET_FILE:pellrow_desktop_holder>)
set_tests_properties(pellrow_desktop_hold PROPERTIES FIXTURES_SETUP wine_desktop TIMEOUT 60)
add_test(NAME pellrow_desktop_release
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/desktop.sh end $<TARGET_FILE:pellrow_desktop_holder>)
set_tests_properties(pellrow_desktop_release PROPERTIES FIXTURES_CLEANUP wine_desktop TIMEOUT 60)

add_library(pellrow_window_search STATIC
  ${CMAKE_CURRENT_LIST_DIR}/WindowSearch.h ${CMAKE_CURRENT_LIST_DIR}/WindowSearch.cpp)
target_include_directories(pellrow_window_search PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(pellrow_window_search PUBLIC user32)

add_executable(pellrow_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/InProcessMain.cpp ${CMAKE_CURRENT_LIST_DIR}/WindowLayerTest.cpp)
target_link_libraries(pellrow_window_tests PRIVATE
  pellrow_setup_window pellrow_shell pellrow_window pellrow_resources pellrow_window_search GTest::gtest)
gtest_discover_tests(pellrow_window_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
  PROPERTIES ${pellrow_window_test_properties})

add_executable(pellrow_program_tests
  ${CMAKE_CURRENT_LIST_DIR}/ProgramDriver.h ${CMAKE_CURRENT_LIST_DIR}/ProgramDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramTest.cpp)
target_link_libraries(pellrow_program_tests PRIVATE pellrow_window_search GTest::gtest_main gdi32)
target_compile_definitions(pellrow_program_tests PRIVATE
  PELLROW_PROGRAM_PATH="$<TARGET_FILE:Pellrow>"
  PELLROW_SCREENSHOT_DIR="${PROJECT_SOURCE_DIR}/build/screenshots")
add_dependencies(pellrow_program_tests Pellrow)
gtest_discover_tests(pellrow_program_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
  TEST_FILTER "-ChineseSystem.*"
  PROPERTIES ${pellrow_window_test_properties})

# The Chinese-system test runs in a zh_CN locale, built into this build tree so that
# nothing outside it changes.
set(pellrow_locale_dir ${CMAKE_BINARY_DIR}/locale)
add_test(NAME pellrow_zh_cn_locale
  COMMAND sh -c "mkdir -p '${pellrow_locale_dir}' && localedef -i zh_CN -f UTF-8 '${pellrow_locale_dir}/zh_CN.UTF-8'")
set_tests_properties(pellrow_zh_cn_locale PROPERTIES FIXTURES_SETUP zh_cn_locale)
add_test(NAME pellrow_program_tests.ChineseSystem COMMAND pellrow_program_tests --gtest_filter=ChineseSystem.*)
set_tests_properties(pellrow_program_tests.ChineseSystem PROPERTIES
  TIMEOUT 120 RESOURCE_LOCK wine_screen FIXTURES_REQUIRED "zh_cn_locale;wine_desktop"
  ENVIRONMENT "LC_ALL=zh_CN.UTF-8;LANG=zh_CN.UTF-8;LOCPATH=${pellrow_locale_dir}")
