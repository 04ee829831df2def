# The desktop program's windows, driven on Qt's offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(test_ui
  ui_test_main.cpp
  test_ui_analysis.cpp
  test_ui_analysis_size.cpp
  test_ui_calc.cpp
  test_ui_chart.cpp
  test_ui_dialogs.cpp
  test_ui_experiments.cpp
  test_ui_experiments_long.cpp
  test_ui_startup.cpp
  test_ui_experiments_tables.cpp
  test_ui_exercises.cpp
  test_ui_practice.cpp
  test_ui_files.cpp
  test_ui_fill.cpp
  test_ui_grid.cpp
  test_ui_help.cpp
  test_ui_main.cpp
  test_ui_plot.cpp
  test_ui_plumbing.cpp
  test_ui_prompts.cpp
  test_ui_session.cpp
  test_ui_stats.cpp
  test_ui_stepper.cpp
  test_ui_tables.cpp
  test_ui_busy.cpp
  test_ui_key_changes.cpp
  test_ui_settings.cpp
  test_ui_undo.cpp
  test_ui_place.cpp
  test_ui_preview.cpp
  test_ui_courtesies.cpp
  test_ui_checked_add.cpp
  test_ui_lang.cpp)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(test_ui PRIVATE hashlab_app hashlab_ui Qt6::Test GTest::gtest nlohmann_json::nlohmann_json)
# The experiments window is checked against the command-line tool's numbers.
target_compile_definitions(test_ui PRIVATE HASHLAB_CLI="$<TARGET_FILE:hashlab-cli>")
add_dependencies(test_ui hashlab-cli)
target_compile_definitions(test_ui PRIVATE HASHLAB_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
# A few files a compilation: Qt's and GoogleTest's headers, most of each
# file's compile time, are read a few times, and the batches build side by side.
set_target_properties(test_ui PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
gtest_discover_tests(test_ui DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/ui_config" LABELS ui)

# The windows' places on screens of a classroom projector's size and a small
# laptop's, which the offscreen platform takes from a file.
foreach(screen 1024x768 1280x800)
  add_test(NAME ui_window_places_${screen} COMMAND test_ui --gtest_filter=TWindowPlaces.*)
  set_tests_properties(ui_window_places_${screen} PROPERTIES LABELS ui ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/screen-${screen}.json;HASHLAB_TEST_SCREEN=${screen}")
endforeach()

# The real program on a virtual X display, in the C locale: it starts, shows
# its window, opens and saves Cyrillic file names, and ends with status 0
# when the window is closed.
add_test(NAME ui_xvfb_start_and_close
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ui_xvfb.sh $<TARGET_FILE:hashlab> $<TARGET_FILE:hashlab-cli>)
set_tests_properties(ui_xvfb_start_and_close PROPERTIES LABELS ui TIMEOUT 120)

# The program's own options are read before any window: --help and a bad
# --seed need no display, and a bad seed is a usage error, status 2.
add_test(NAME ui_command_line
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb bash -c [=[
    "$1" --help | grep -q -- "--seed N" || { echo "FAIL: --help" >&2; exit 1; }
    "$1" --seed 12a 2>&1 | grep -q 'hashlab: --seed: "12a"' || { echo "FAIL: the message" >&2; exit 1; }
    "$1" --seed 12a 2>/dev/null; status=$?
    [[ $status -eq 2 ]] || { echo "FAIL: status $status" >&2; exit 1; }
  ]=] ui_command_line $<TARGET_FILE:hashlab>)
set_tests_properties(ui_command_line PROPERTIES LABELS ui TIMEOUT 60)

# The same under a window manager: the dialogs stay above the main window when
# it is clicked, and Esc hides them.
add_test(NAME ui_wm_dialogs_stay_above
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ui_wm.sh $<TARGET_FILE:hashlab>)
set_tests_properties(ui_wm_dialogs_stay_above PROPERTIES LABELS ui TIMEOUT 120)
