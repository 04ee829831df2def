# The table's statistics and the exact theory they are set against; the
# theory's tests work exact fractions with Boost.Multiprecision.
find_package(Boost 1.74 REQUIRED)
add_executable(test_stats test_stats.cpp test_theory.cpp)
target_link_libraries(test_stats PRIVATE hashlab_hash hashlab_quality Boost::headers GTest::gtest_main)
gtest_discover_tests(test_stats DISCOVERY_MODE PRE_TEST)
