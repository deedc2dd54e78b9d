# Per-target warnings; -Werror when VENTARIC_WERROR is on (the dev, asan and ci presets, not
# release, so that a newer compiler's new warning never stops a user's build).
function(ventaric_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wsign-conversion -Wnon-virtual-dtor)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 at -O3 reports overlapping copies inside std::string's own concatenation
    # (a false positive of its inliner, fixed in g++ 13).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VENTARIC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
