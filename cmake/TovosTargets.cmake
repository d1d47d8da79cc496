# Helpers shared by every CMakeLists.txt of the project.

set(TOVOS_ASSET_DIR "${CMAKE_SOURCE_DIR}/assets")

# Warnings are errors for our own code only (third-party headers come in as SYSTEM), and only
# where TOVOS_WERROR is on: the presets and CI turn it on; a packager's plain build leaves it off,
# so a newer compiler's new warning cannot break a release build.
function(tovos_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TOVOS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(TOVOS_SANITIZE)
  add_compile_options(-fsanitize=${TOVOS_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${TOVOS_SANITIZE})
endif()

# tovos_library(NAME <target> [DIR <dir>] [EXCLUDE <subdir names>...] [DEPS <targets>...])
# One static library from every .cpp below DIR (default: the current source dir), skipping
# subdirectories named in EXCLUDE (backends live in their own libraries).
function(tovos_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  # Matched on the path below DIR, so a checkout whose own path holds such a name still builds.
  set(kept)
  foreach(src ${sources})
    file(RELATIVE_PATH rel ${ARG_DIR} ${src})
    set(skip FALSE)
    foreach(ex ${ARG_EXCLUDE})
      if(rel MATCHES "(^|/)${ex}/")
        set(skip TRUE)
      endif()
    endforeach()
    if(NOT skip)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(sources ${kept})
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${ARG_NAME} PUBLIC TOVOS_DEFAULT_ASSET_DIR="${TOVOS_ASSET_DIR}")
  tovos_warnings(${ARG_NAME})
  tovos_register_target(${ARG_NAME})
endfunction()

# tovos_register_target(<target>): lists a library or program of src/ for the layer check, which
# compares what its sources include with what it links.
function(tovos_register_target target)
  set_property(GLOBAL APPEND PROPERTY TOVOS_CHECKED_TARGETS ${target})
endfunction()

# Writes <build>/tovos_targets.txt: each registered target with its sources and link libraries.
function(tovos_write_target_list)
  get_property(targets GLOBAL PROPERTY TOVOS_CHECKED_TARGETS)
  set(content "")
  foreach(target ${targets})
    string(APPEND content "target ${target}\n"
           "dir $<TARGET_PROPERTY:${target},SOURCE_DIR>\n"
           "sources $<JOIN:$<TARGET_PROPERTY:${target},SOURCES>,;>\n"
           "links $<JOIN:$<TARGET_PROPERTY:${target},LINK_LIBRARIES>,;>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/tovos_targets.txt CONTENT "${content}")
endfunction()

# tovos_test(NAME <target> DEPS <targets>...): one GoogleTest program from the .cpp files of the
# current directory, registered with CTest.
function(tovos_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} tovos_test_support GTest::gtest GTest::gmock
                                            GTest::gtest_main)
  tovos_warnings(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# tovos_fuzz(NAME <target> DEPS <targets>...): a libFuzzer program from <target>.cpp.
function(tovos_fuzz)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_NAME}.cpp)
  target_compile_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
  tovos_warnings(${ARG_NAME})
endfunction()
