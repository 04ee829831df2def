# The program's accessibility tree read over AT-SPI on a display and a bus of
# its own; skipped, saying why, where Xvfb, D-Bus, at-spi2-core or pyatspi
# are missing.
add_test(NAME ui_atspi COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ui_atspi.sh $<TARGET_FILE:hashlab>)
set_tests_properties(ui_atspi PROPERTIES LABELS ui TIMEOUT 120 SKIP_RETURN_CODE 77)
