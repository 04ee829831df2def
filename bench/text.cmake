# The Windows-1251 conversion, with and without an unheld character before.
add_executable(bench_text bench_text.cpp)
target_link_libraries(bench_text PRIVATE hashlab_text_qt benchmark::benchmark_main)
