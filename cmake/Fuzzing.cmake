# Fuzzing. With VENDRIMOOR_FUZZ empty (the ordinary build) each fuzz target is built with a
# small replay main, and CTest runs it over the target's seeds and reproducers. With
# VENDRIMOOR_FUZZ set to "address" (AddressSanitizer with UndefinedBehaviorSanitizer) or
# "memory" (MemorySanitizer), a clang build as scripts/fuzz makes it: everything is compiled
# with the sanitizer and libFuzzer's coverage, and each fuzz target is a libFuzzer program.
set(VENDRIMOOR_FUZZ "" CACHE STRING
  "Sanitizer of a fuzzing build (clang): address or memory; empty for the ordinary build")

if(VENDRIMOOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VENDRIMOOR_FUZZ needs clang (libFuzzer); use scripts/fuzz")
  endif()
  if(VENDRIMOOR_FUZZ STREQUAL "address")
    set(VENDRIMOOR_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all)
  elseif(VENDRIMOOR_FUZZ STREQUAL "memory")
    set(VENDRIMOOR_SANITIZERS -fsanitize=memory -fsanitize-memory-track-origins
      "-fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/cmake/msan-ignorelist.txt")
  else()
    message(FATAL_ERROR "VENDRIMOOR_FUZZ is address or memory, not ${VENDRIMOOR_FUZZ}")
  endif()
  # _GLIBCXX_ASSERTIONS checks bounds in the standard containers, and keeps std::string's
  # code out of the uninstrumented libstdc++ (it disables the string's extern templates).
  add_compile_options(${VENDRIMOOR_SANITIZERS} -fsanitize=fuzzer-no-link
    -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(${VENDRIMOOR_SANITIZERS})
  if(VENDRIMOOR_FUZZ STREQUAL "memory")
    # Debian's libFuzzer is built uninstrumented against libstdc++, and -fsanitize=fuzzer
    # links it before our objects, so its copies of templates both use (such as
    # std::vector<std::string>'s copy constructor) would win and leave MemorySanitizer blind
    # to their stores. Linked after our objects, ours win.
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer-${CMAKE_SYSTEM_PROCESSOR}.a
      OUTPUT_VARIABLE VENDRIMOOR_LIBFUZZER OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
endif()

# Adds the fuzz target <name>_fuzz.cpp of the current directory (see tests/fuzz).
#   vendrimoor_fuzz_target(NAME LIBRARIES lib ... [MSAN])
function(vendrimoor_fuzz_target name)
  cmake_parse_arguments(ARG "MSAN" "" "LIBRARIES" ${ARGN})
  if(VENDRIMOOR_FUZZ STREQUAL "memory" AND NOT ARG_MSAN)
    return()
  endif()
  set(target ${name}_fuzz)
  if(VENDRIMOOR_FUZZ)
    add_executable(${target} ${name}_fuzz.cpp)
    if(VENDRIMOOR_LIBFUZZER)
      target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} "${VENDRIMOOR_LIBFUZZER}")
    else()
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    endif()
    set_property(GLOBAL APPEND PROPERTY VENDRIMOOR_FUZZ_TARGETS ${name})
  else()
    add_executable(${target} ${name}_fuzz.cpp FuzzReplay.cpp)
    add_test(NAME fuzz_replay_${name} COMMAND ${target}
      "${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}" "${CMAKE_CURRENT_SOURCE_DIR}/regressions/${name}")
    set_tests_properties(fuzz_replay_${name} PROPERTIES TIMEOUT 120)
  endif()
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} vendrimoor_warnings)
endfunction()

# Lists the fuzz targets of this build for scripts/fuzz, one name a line.
function(vendrimoor_write_fuzz_target_list)
  if(VENDRIMOOR_FUZZ)
    get_property(targets GLOBAL PROPERTY VENDRIMOOR_FUZZ_TARGETS)
    list(JOIN targets "\n" text)
    file(WRITE "${CMAKE_BINARY_DIR}/fuzz-targets.txt" "${text}\n")
  endif()
endfunction()
