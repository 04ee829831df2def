# Every text has its English and the translation file is up to date with the
# sources (lupdate into a copy of it); on failure the test names the texts.
add_test(NAME translations_complete
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/translations_check.sh
    $<TARGET_FILE:Qt6::lupdate> $<TARGET_FILE:hashlab-make-catalogue>
    ${PROJECT_SOURCE_DIR}/translations/hashlab_en.ts
    ${PROJECT_BINARY_DIR}/translations/lupdate-sources.lst
    ${PROJECT_BINARY_DIR}/translations/lupdate-options.lst)
set_tests_properties(translations_complete PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 120)
