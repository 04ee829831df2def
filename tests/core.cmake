# The table core and the text conversion. The core's tests link no Qt; the
# text's link its QString side too, which they test against Qt's converters.
add_executable(test_core test_hash.cpp test_hash_steps.cpp test_probe_call.cpp test_probe_steps.cpp test_table.cpp
  test_tablefile.cpp test_slot_table.cpp test_files_links.cpp test_files_locks.cpp test_files_temps.cpp
  test_unique_insert.cpp)
# A few files a compilation: GoogleTest's templates are built a few times,
# not in each file, and the batches build side by side.
set_target_properties(test_core PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 3)
# The file tests set ACLs of their own.
target_link_libraries(test_core PRIVATE hashlab_hash ${HASHLAB_LIBACL} GTest::gtest_main)
gtest_discover_tests(test_core TEST_PREFIX "core." NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST)

add_executable(test_text test_text.cpp test_cp1251_table.cpp test_keysets_text.cpp test_text_changes.cpp
  test_key_read_changes.cpp)
target_link_libraries(test_text PRIVATE hashlab_text hashlab_text_qt hashlab_quality hashlab_lab GTest::gtest_main)
target_compile_definitions(test_text PRIVATE HASHLAB_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
gtest_discover_tests(test_text TEST_PREFIX "text." NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST)
