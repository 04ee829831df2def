# The evaluation, its reference lines, its key sets and its chart, with no
# Qt: a recording canvas and stand-in converters take its place.
add_executable(test_quality test_quality.cpp test_chart.cpp test_reference.cpp test_keysets.cpp
  test_analysis.cpp test_band.cpp)
target_sources(test_quality PRIVATE test_chart_hover.cpp)
set_target_properties(test_quality PROPERTIES UNITY_BUILD ON)
target_link_libraries(test_quality PRIVATE hashlab_quality GTest::gtest_main)
gtest_discover_tests(test_quality DISCOVERY_MODE PRE_TEST)

# The chart's pictures painted through Qt: image, PNG and SVG; and the same
# bytes from hashlab-cli's painting plug-in, or its refusal without one.
add_executable(test_chart_render test_chart_render.cpp test_chart_plugin.cpp)
target_link_libraries(test_chart_render PRIVATE hashlab_render hashlab_cli_support Qt6::Svg
  GTest::gtest)
target_compile_definitions(test_chart_render PRIVATE
  HASHLAB_CLI="$<TARGET_FILE:hashlab-cli>"
  HASHLAB_CHART_PLUGIN="${HASHLAB_PLUGIN_FROM_BIN}/hashlab-chart.so"
  HASHLAB_OTHER_LIBRARY="$<TARGET_FILE:Qt6::Core>"
  HASHLAB_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
add_dependencies(test_chart_render hashlab-cli)
gtest_discover_tests(test_chart_render DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
