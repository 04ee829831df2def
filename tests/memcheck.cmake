# The program's windows driven through every command once. An ordinary test
# here, fast and offscreen; scripts/memcheck.sh runs the same driver under
# valgrind.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(memcheck_driver memcheck/memcheck_driver.cpp)
target_link_libraries(memcheck_driver PRIVATE hashlab_app hashlab_ui Qt6::Test)
target_include_directories(memcheck_driver PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
add_test(NAME memcheck_driver COMMAND memcheck_driver)
set_tests_properties(memcheck_driver PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ui TIMEOUT 120)
