# The table core and the text conversion. The core's tests link no Qt.
add_executable(test_core test_hash.cpp test_hash_steps.cpp test_probe_steps.cpp test_table.cpp
  test_unique_insert.cpp
  test_tablefile.cpp)
# One compilation for them all: GoogleTest's templates are built once.
set_target_properties(test_core PROPERTIES UNITY_BUILD ON)
# The file tests set ACLs of their own.
target_link_libraries(test_core PRIVATE hashlab_hash ${HASHLAB_LIBACL} GTest::gtest_main)
gtest_discover_tests(test_core TEST_PREFIX "core." NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST)

add_executable(test_text test_text.cpp test_keysets_text.cpp)
target_link_libraries(test_text PRIVATE hashlab_text hashlab_quality hashlab_lab GTest::gtest_main)
target_compile_definitions(test_text PRIVATE HASHLAB_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
gtest_discover_tests(test_text TEST_PREFIX "text." NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST)
