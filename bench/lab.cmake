# The experiments' trials beside the same inserts into a bare array.
add_executable(bench_lab bench_lab.cpp bench_practice.cpp)
target_link_libraries(bench_lab PRIVATE hashlab_lab benchmark::benchmark_main)
