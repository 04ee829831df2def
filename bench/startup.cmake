# The bare window that start-up is measured against.
if(HASHLAB_BUILD_GUI)
  add_executable(bare_window bare_window.cpp)
  target_link_libraries(bare_window PRIVATE Qt6::Widgets)
  # The program's own start-up, ending after its first paint.
  add_executable(window_start window_start.cpp)
  target_link_libraries(window_start PRIVATE hashlab_app hashlab_ui)
  # The heap a long session of commands holds, per command.
  add_executable(bench_session bench_session.cpp)
  target_link_libraries(bench_session PRIVATE hashlab_app hashlab_ui benchmark::benchmark)
endif()
