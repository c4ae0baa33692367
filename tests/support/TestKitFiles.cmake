# The part of the test kit that needs nothing of the engine (temporary folders, the output
# folder for frames and sounds), for the tools' tests, which also build on their own.
if(NOT TARGET test_kit_files)
  get_filename_component(TEST_KIT_REPO_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
  set(TEST_KIT_OUTPUT_DIR ${CMAKE_BINARY_DIR}/test-output)
  file(MAKE_DIRECTORY ${TEST_KIT_OUTPUT_DIR})
  add_library(test_kit_files STATIC ${CMAKE_CURRENT_LIST_DIR}/TestFiles.cpp)
  target_include_directories(test_kit_files PUBLIC ${TEST_KIT_REPO_ROOT})
  target_compile_definitions(test_kit_files PUBLIC
    TEST_OUTPUT_DIR="${TEST_KIT_OUTPUT_DIR}" SOURCE_DIR="${TEST_KIT_REPO_ROOT}")
endif()
