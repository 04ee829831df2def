# The experiments and the random fill, with no Qt.
add_executable(test_lab test_lab.cpp test_fill.cpp test_tables.cpp test_table_trial.cpp test_theory_text.cpp
  test_eight_bit.cpp test_experiment_long.cpp
  test_typing_preview.cpp)
set_target_properties(test_lab PROPERTIES UNITY_BUILD ON)
target_link_libraries(test_lab PRIVATE hashlab_lab GTest::gtest_main)
gtest_discover_tests(test_lab DISCOVERY_MODE PRE_TEST)

# The exercises, with no Qt: tasks from seeds, answers marked against the
# tests' own working, the student's table left alone.
add_executable(test_exercises test_exercises.cpp test_practice.cpp test_results.cpp test_exercises_checked.cpp)
target_link_libraries(test_exercises PRIVATE hashlab_lab GTest::gtest_main)
gtest_discover_tests(test_exercises TEST_PREFIX "lab." NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST)
