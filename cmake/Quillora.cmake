# quillora_library(<name> [DEPENDS <libs...>])
# One static library per subsystem folder, made of every source in that folder. A folder with
# no sources yet gives an interface library, so later subsystems can be wired in advance.
function(quillora_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# quillora_test(<name> <folder> [DEPENDS <libs...>])
# One test program per folder under tests/, sharing the harness in tests/support. A folder
# with no tests yet adds nothing.
function(quillora_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  target_link_libraries(${name} PRIVATE quillora_test_main ${ARG_DEPENDS})
  add_test(NAME ${name} COMMAND ${name})
  # In the sanitizer build a test program that leaks fails at its end; what is not the
  # program's own is named, with its reason, in tests/leaks.supp. The labels the tests check are
  # in the C locale's number and date forms (0.8, not the 0,8 a German desktop shows), whatever
  # the locale of the one who runs them.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "LANG=C.UTF-8;LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen;QUILLORA_INSTALL_DIR=${QUILLORA_INSTALL_DIR};QUILLORA_SOURCE_DIR=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/leaks.supp:print_suppressions=0"
    TIMEOUT 900)
  # Tests may need the assembled installation folder (skin library, sounds, lessons, modules).
  add_dependencies(${name} quillora_install_folder quillora_modules)
endfunction()

# quillora_bench(<name> <source> [DEPENDS <libs...>])
function(quillora_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  add_executable(${name} ${source} ${PROJECT_SOURCE_DIR}/bench/bench_main.cpp)
  target_link_libraries(${name} PRIVATE benchmark::benchmark quillora_test_support ${ARG_DEPENDS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(${name} quillora_install_folder quillora_modules)
endfunction()
