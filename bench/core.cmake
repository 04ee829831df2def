# The table core, each operation beside the floor it cannot beat.
add_executable(bench_core bench_core.cpp SinkView.cpp)
target_link_libraries(bench_core PRIVATE hashlab_hash benchmark::benchmark_main)
