# The bare window that start-up is measured against.
if(HASHLAB_BUILD_GUI)
  add_executable(bare_window bare_window.cpp)
  target_link_libraries(bare_window PRIVATE Qt6::Widgets)
endif()
