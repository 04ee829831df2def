# The evaluation, its reference lines, its key sets and its chart, with no
# Qt: a recording canvas and stand-in converters take its place.
add_executable(test_quality test_quality.cpp test_chart.cpp test_reference.cpp test_keysets.cpp
  test_band.cpp)
set_target_properties(test_quality PROPERTIES UNITY_BUILD ON)
target_link_libraries(test_quality PRIVATE hashlab_quality GTest::gtest_main)
gtest_discover_tests(test_quality DISCOVERY_MODE PRE_TEST)

# The chart's pictures painted through Qt: image, PNG and SVG.
add_executable(test_chart_render test_chart_render.cpp)
target_link_libraries(test_chart_render PRIVATE hashlab_render Qt6::Svg GTest::gtest)
gtest_discover_tests(test_chart_render DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
