# The experiments' trials beside the same inserts into a bare array, the
# other tables' trials beside the same work done bare, and practice's tasks.
add_executable(bench_lab bench_lab.cpp bench_tables.cpp bench_practice.cpp)
target_link_libraries(bench_lab PRIVATE hashlab_lab benchmark::benchmark_main)
