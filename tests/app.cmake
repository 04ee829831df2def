# The program before its windows: the platform it asks Qt for, and the
# refusal where there is no display.
add_executable(test_app_platform test_app_platform.cpp)
target_link_libraries(test_app_platform PRIVATE hashlab_app GTest::gtest_main)
gtest_discover_tests(test_app_platform DISCOVERY_MODE PRE_TEST)

# The program and the tool started in a bare environment: no display, a
# platform named on the command line, --version, output to a full disk.
add_test(NAME app_start_without_display
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app_start.sh
    $<TARGET_FILE:hashlab> $<TARGET_FILE:hashlab-cli> ${PROJECT_VERSION})
set_tests_properties(app_start_without_display PROPERTIES TIMEOUT 120)
