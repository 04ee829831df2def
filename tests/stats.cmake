add_executable(test_stats test_stats.cpp)
target_link_libraries(test_stats PRIVATE hashlab_hash hashlab_quality GTest::gtest_main)
gtest_discover_tests(test_stats DISCOVERY_MODE PRE_TEST)
