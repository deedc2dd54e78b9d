# Per-target warnings; -Werror when VENTARIC_WERROR is on (CI and presets).
function(ventaric_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wsign-conversion -Wnon-virtual-dtor)
  if(VENTARIC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
