# Compiler settings shared by every target of our own code.

# tiltrider_target(<target>): warnings and the repository root as the include root.
function(tiltrider_target target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wnull-dereference -Wimplicit-fallthrough)
  if(TILTRIDER_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A fresh build spends most of its time parsing the same headers (GoogleTest's, the engine's) for
# every source of a program. A unity build compiles a program's sources in batches of
# TILTRIDER_UNITY_BATCH, one compiler run each. The sources of a batch share one translation unit:
# names in their anonymous namespaces must differ (the compiler reports a clash as a
# redefinition). GCC's subobject-linkage warning, meant for headers, would treat each included
# source as one and is off for these targets.
option(TILTRIDER_UNITY_BUILD "Compile the test and benchmark programs in batches of sources" ON)
set(TILTRIDER_UNITY_BATCH 8 CACHE STRING "Sources per batch of a unity build")

# tiltrider_unity(<target>): compile <target> as a unity build when the option is on.
function(tiltrider_unity target)
  if(TILTRIDER_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TILTRIDER_UNITY_BATCH})
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# tiltrider_library(<name> SOURCES ... [DEPS ...]): one static library of the engine or the game.
function(tiltrider_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  tiltrider_target(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Under AddressSanitizer, test programs that open a window keep Mesa's GL driver loaded for their
# whole life. Mesa unloads the driver when the display closes, before the leak check at exit; the
# driver's caches, still referenced from its unmapped globals, would then be reported as leaks
# with no module to name. Preloaded, the driver stays mapped and its caches stay reachable. The
# sanitizer runtime comes first in the preload list, as it must.
set(TILTRIDER_WINDOW_TEST_PRELOAD "")
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  find_file(TILTRIDER_GL_DRIVER swrast_dri.so
            PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri NO_DEFAULT_PATH)
  if(EXISTS "${asan_runtime}" AND TILTRIDER_GL_DRIVER)
    set(TILTRIDER_WINDOW_TEST_PRELOAD "${asan_runtime}:${TILTRIDER_GL_DRIVER}")
  else()
    message(WARNING "No software GL driver found to preload: window tests may report its caches as leaks")
  endif()
endif()

# tiltrider_test(<name> LABEL <label> [WINDOW] SOURCES ... DEPS ...): one GoogleTest program
# registered with CTest. WINDOW marks a program that opens a window (itself or through the game).
function(tiltrider_test name)
  cmake_parse_arguments(ARG "WINDOW" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tiltrider_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  tiltrider_unity(${name})
  set(environment "")
  if(ARG_WINDOW AND TILTRIDER_WINDOW_TEST_PRELOAD)
    set(environment ENVIRONMENT "LD_PRELOAD=${TILTRIDER_WINDOW_TEST_PRELOAD}")
  endif()
  # Parameterised cases are named by their index: printed values of plain structs hold padding bytes.
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${ARG_LABEL} ${environment})
endfunction()

# tiltrider_bench(<name> SOURCES ... DEPS ...): one Google Benchmark program.
function(tiltrider_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tiltrider_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  tiltrider_unity(${name})
endfunction()

# tiltrider_floor(<name> <folder> DEPS ...): one static library of a floor of the game, from every
# source in its folder and the folder's rooms. A floor links only the floors below it.
function(tiltrider_floor name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  tiltrider_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()
