# The experiments' trials beside the same inserts into a bare array, and the
# other tables' trials beside the same work done bare.
add_executable(bench_lab bench_lab.cpp bench_tables.cpp)
target_link_libraries(bench_lab PRIVATE hashlab_lab benchmark::benchmark_main)
