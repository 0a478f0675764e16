# Warnings for every target of the project, linked in as an interface target.
add_library(vendrimoor_warnings INTERFACE)
target_compile_options(vendrimoor_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion>
  $<$<CXX_COMPILER_ID:MSVC>:/W4 /utf-8>)

# Puts a program into the start directory beside the wizard, and into PREFIX/bin of an
# installed copy.
function(vendrimoor_install_to_dist target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VENDRIMOOR_DIST_DIR}")
  install(TARGETS ${target} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endfunction()
