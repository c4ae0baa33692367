# The settings a tool needs when it is built as a project of its own (cmake -S tools/<tool>);
# inside the project tree the top-level CMakeLists.txt has set them already.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
add_compile_options(-Wall -Wextra -Wno-unused-parameter)
option(NONOGRAMS_TESTS "Build the tests" OFF)
if(NONOGRAMS_TESTS)
  enable_testing()
endif()
