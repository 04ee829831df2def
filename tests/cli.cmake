# hashlab-cli: its byte-level pieces directly, and the tool itself run as a
# child process on real files.
find_package(nlohmann_json 3 REQUIRED)
add_executable(test_cli test_cli.cpp test_cli_lab.cpp test_cli_support.cpp test_cli_quality.cpp
  test_cli_practice.cpp test_cli_files.cpp test_cli_unique.cpp test_cli_long_run.cpp
  test_cli_lazy.cpp test_cli_tables.cpp test_cli_size.cpp test_cli_sets.cpp test_cli_keys_read.cpp
  test_cli_lang.cpp)
set_target_properties(test_cli PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 2)
target_link_libraries(test_cli PRIVATE hashlab_cli_support hashlab_quality hashlab_lab
  nlohmann_json::nlohmann_json GTest::gtest_main)
target_compile_definitions(test_cli PRIVATE HASHLAB_CLI="$<TARGET_FILE:hashlab-cli>"
  HASHLAB_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
add_dependencies(test_cli hashlab-cli)
gtest_discover_tests(test_cli DISCOVERY_MODE PRE_TEST)

# The tool links no Qt and loads Qt's painting only for --png and --svg.
add_test(NAME cli_loads_painting_only_to_draw
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cli_libraries.sh $<TARGET_FILE:hashlab-cli>)
set_tests_properties(cli_loads_painting_only_to_draw PROPERTIES TIMEOUT 120)
