# The exercises, with no Qt: tasks from seeds, answers marked against the
# tests' own working, the student's table left alone.
add_executable(test_exercises test_exercises.cpp)
target_link_libraries(test_exercises PRIVATE hashlab_exercises GTest::gtest_main)
gtest_discover_tests(test_exercises TEST_PREFIX "lab." NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST)
