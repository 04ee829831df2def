# Desktop integration and the Debian package.

if(HASHLAB_BUILD_GUI)
  add_executable(test_desktop_identity test_desktop_identity.cpp)
  target_link_libraries(test_desktop_identity PRIVATE hashlab_app Qt6::Svg GTest::gtest_main)
  target_compile_definitions(test_desktop_identity PRIVATE
    HASHLAB_DESKTOP_ENTRY="$<TARGET_PROPERTY:hashlab_app,HASHLAB_DESKTOP_ENTRY>")
  gtest_discover_tests(test_desktop_identity DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()

# Installs into a scratch folder, validates what a desktop and a packager
# read, and builds the .deb. Skipped in sanitized builds: their binaries need
# the sanitizer run-time and are never shipped.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_test(NAME packaging.install_check
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install_check.sh
      --build ${CMAKE_BINARY_DIR}
      --version ${PROJECT_VERSION}
      --plugin ${HASHLAB_PLUGIN_DIR}/hashlab-chart.so
      --gui $<BOOL:${HASHLAB_BUILD_GUI}>)
  set_tests_properties(packaging.install_check PROPERTIES TIMEOUT 120)
endif()
