# The evaluation: Distribution beside the bare random draws it is made of, and
# a whole evaluation painted onto an image. Its own main starts Qt offscreen.
add_executable(bench_quality bench_quality.cpp)
target_link_libraries(bench_quality PRIVATE hashlab_quality hashlab_render benchmark::benchmark)

# Keys read from files, converted and counted as they stream, beside reading
# (and converting) the same files.
add_executable(bench_keysets bench_keysets.cpp)
target_link_libraries(bench_keysets PRIVATE hashlab_quality hashlab_text benchmark::benchmark_main)
