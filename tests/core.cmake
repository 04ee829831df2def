add_executable(test_core test_hash.cpp)
target_link_libraries(test_core PRIVATE hashlab_hash GTest::gtest_main)
gtest_discover_tests(test_core DISCOVERY_MODE PRE_TEST)
