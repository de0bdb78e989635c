# Shared compile settings and a small helper that turns source folders into a library.

add_library(pw_options INTERFACE)
target_include_directories(pw_options INTERFACE "${PROJECT_SOURCE_DIR}")
target_compile_options(pw_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
  # GCC 12 reports impossible overlaps inside std::string concatenation at -O2 (GCC bug
  # 105651); the warning says nothing about our code there.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
  $<$<BOOL:${PW_WERROR}>:-Werror>
  # No path of the checkout or the build folder in what is built: two build folders give
  # the same binaries. No trailing slash, so that the build folder itself (the compiler's
  # working folder for top-level targets, recorded in the debug information) is mapped
  # too; the build folder comes last, as GCC tries the last map first.
  "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
  "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")

# pw_library(NAME DIR...) builds a static library from every .cpp directly in the
# given folders. New files are picked up at the next build without editing CMake.
function(pw_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A folder that has no code yet still gives a target, so that links stay stable.
    set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC pw_options)
endfunction()

# Test programs are compiled without optimisation in every preset: under the sanitizers,
# optimising test code that runs for seconds was most of the build. The product code they
# test keeps its preset's optimisation. _FORTIFY_SOURCE needs optimisation, so it is
# dropped here rather than warned about.
add_library(pw_test_options INTERFACE)
target_compile_options(pw_test_options INTERFACE -O0 -U_FORTIFY_SOURCE)

# pw_test(NAME DIR) builds one GoogleTest program from the .cpp files of a test folder
# and registers its cases with CTest.
function(pw_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} pw_test_options GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    PW_SOURCE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    PW_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/${dir}/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
