# Everything is compiled against one precompiled header, which this target owns.
file(CONFIGURE OUTPUT precompiled.cpp CONTENT "")
add_library(pavro_precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_precompile_headers(pavro_precompiled PRIVATE src/engine/Precompiled.h)
target_include_directories(pavro_precompiled PUBLIC src)
target_compile_definitions(pavro_precompiled PUBLIC GLM_FORCE_CTOR_INIT)
target_link_libraries(pavro_precompiled PUBLIC fmt::fmt)

function(pavro_use_precompiled target)
    target_link_libraries(${target} PRIVATE pavro_precompiled)
    target_precompile_headers(${target} REUSE_FROM pavro_precompiled)
endfunction()

# Sets `result` to the given layers and all that they stand on.
function(pavro_layers_below result)
    set(layers ${ARGN})
    foreach(layer IN LISTS ARGN)
        get_target_property(below pavro_${layer} PAVRO_LAYERS)
        list(APPEND layers ${below})
    endforeach()
    list(REMOVE_DUPLICATES layers)
    set(${result} ${layers} PARENT_SCOPE)
endfunction()

# One folder of src/ is one object library, so the linker keeps kinds that only content files name.
function(pavro_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "USES;LIBRARIES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${name}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(pavro_${name} OBJECT ${sources})
    pavro_use_precompiled(pavro_${name})
    target_link_libraries(pavro_${name} PRIVATE ${LAYER_LIBRARIES})
    pavro_layers_below(below ${LAYER_USES})
    set_target_properties(pavro_${name} PROPERTIES PAVRO_LAYERS "${name};${below}")
    set_property(GLOBAL APPEND PROPERTY PAVRO_ALL_LAYERS ${name})
endfunction()

function(pavro_program name)
    cmake_parse_arguments(PARSE_ARGV 1 PROGRAM "" "" "SOURCES;LAYERS;LIBRARIES")
    add_executable(${name} ${PROGRAM_SOURCES})
    pavro_use_precompiled(${name})
    pavro_layers_below(layers ${PROGRAM_LAYERS})
    list(TRANSFORM layers PREPEND pavro_)
    target_link_libraries(${name} PRIVATE ${layers} ${PROGRAM_LIBRARIES})
endfunction()

set_source_files_properties(src/engine/loop/BuildInfo.cpp PROPERTIES COMPILE_DEFINITIONS
    "PAVRO_VERSION=\"${PROJECT_VERSION}\";PAVRO_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"")
