if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR
        "Pavro is built with clang-19: g++ 12 destroys lambda and aggregate temporaries inside co_await twice. "
        "Use a preset (cmake --preset dev) or scripts/play.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

option(PAVRO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Game rules land exactly on rounding borders, so no fused multiply-add may move them.
add_compile_options(-ffp-contract=off)
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wno-missing-designated-field-initializers)
# Clang 19 blames every caller of std::stable_sort for a deprecated function that libstdc++ 12 uses inside it.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=mold)

if(PAVRO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # The sloppiness and the missing time stamp let ccache work with a precompiled header.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# Editors and clang-tidy look for the compilation database beside the sources; it follows the build last configured.
file(CREATE_LINK ${CMAKE_BINARY_DIR}/compile_commands.json ${CMAKE_SOURCE_DIR}/compile_commands.json
    RESULT ignored SYMBOLIC)
