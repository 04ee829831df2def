# The plots of the program's windows painted through Qt: layout, ticks, the
# value under the mouse, image, PNG, SVG and CSV.
add_executable(test_plot test_plot.cpp test_experiment_plot.cpp test_analysis_texts.cpp)
target_sources(test_plot PRIVATE test_plot_ink.cpp)
target_link_libraries(test_plot PRIVATE hashlab_render Qt6::Svg GTest::gtest)
gtest_discover_tests(test_plot DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
