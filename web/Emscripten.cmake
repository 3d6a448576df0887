# Compile settings of the core as WebAssembly (Debian's emscripten): C++ exceptions
# carry the faults, so they must be on at compile and at link time.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# TEMPORARY (not to land): the flags' names, until the core finds faults from values.
add_compile_definitions(FE_INVALID=1 FE_DIVBYZERO=4 FE_OVERFLOW=8 FE_UNDERFLOW=16)
