# The desktop program's windows, driven on Qt's offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(test_ui
  ui_test_main.cpp
  test_ui_aids.cpp
  test_ui_analysis.cpp
  test_ui_dialogs.cpp
  test_ui_files.cpp
  test_ui_main.cpp
  test_ui_plot.cpp
  test_ui_prompts.cpp)
target_link_libraries(test_ui PRIVATE hashlab_ui Qt6::Test GTest::gtest)
target_compile_definitions(test_ui PRIVATE HASHLAB_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
# One compilation for all the files: Qt's and GoogleTest's headers, most of
# each file's compile time, are read once.
set_target_properties(test_ui PROPERTIES UNITY_BUILD ON)
gtest_discover_tests(test_ui DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ui)

# The real program on a virtual X display: it starts, shows its window, and
# ends with status 0 when the window is closed.
add_test(NAME ui_xvfb_start_and_close
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ui_xvfb.sh $<TARGET_FILE:hashlab>)
set_tests_properties(ui_xvfb_start_and_close PROPERTIES LABELS ui TIMEOUT 120)
