# The evaluation and its chart, with no Qt: a recording canvas stands in.
add_executable(test_quality test_quality.cpp test_chart.cpp)
target_link_libraries(test_quality PRIVATE hashlab_quality GTest::gtest_main)
gtest_discover_tests(test_quality DISCOVERY_MODE PRE_TEST)
