find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

file(GLOB kit_sources CONFIGURE_DEPENDS tests/kit/*.cpp)
add_library(pavro_test_kit OBJECT ${kit_sources})
pavro_use_precompiled(pavro_test_kit)
target_include_directories(pavro_test_kit PUBLIC tests)
target_link_libraries(pavro_test_kit PUBLIC GTest::gmock)

# The program `<folder>_tests` runs tests/<folder> against one layer and those below it.
function(pavro_tests folder layer)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    pavro_program(${folder}_tests SOURCES ${sources} LAYERS ${layer} LIBRARIES pavro_test_kit GTest::gtest_main)
    gtest_discover_tests(${folder}_tests TEST_PREFIX ${folder}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 900)
endfunction()

include(GoogleTest)
get_property(layers GLOBAL PROPERTY PAVRO_ALL_LAYERS)
foreach(layer IN LISTS layers)
    pavro_tests(${layer} ${layer})
endforeach()
pavro_tests(play app)
# The game itself, killed again and again in a window while it plays and saves. The long form: PAVRO_KILLS=300.
add_test(NAME play.Kills COMMAND ${PROJECT_SOURCE_DIR}/scripts/kills $<TARGET_FILE:pavro> $<TARGET_FILE:play_tests>)
set_tests_properties(play.Kills PROPERTIES TIMEOUT 900)

file(GLOB bench_sources CONFIGURE_DEPENDS bench/*.cpp)
if(bench_sources)
    pavro_program(pavro_bench SOURCES ${bench_sources} LAYERS app
        LIBRARIES pavro_test_kit benchmark::benchmark_main PkgConfig::BULLET recast)
endif()

# With the sanitizers, each fuzzer is also a short test. Only the `fuzz` preset lets it see into the code that it runs.
if(PAVRO_SANITIZE)
    foreach(fuzzer IN ITEMS ContentFuzzer RichTextFuzzer)
        pavro_program(${fuzzer} SOURCES fuzz/${fuzzer}.cpp LAYERS core)
        target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
        target_compile_options(${fuzzer} PRIVATE -fsanitize-coverage=inline-8bit-counters,pc-table)
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/corpus/${fuzzer})
        add_test(NAME fuzz.${fuzzer}
            COMMAND ${fuzzer} -seed=1 -runs=3000 -max_len=4096 -dict=${PROJECT_SOURCE_DIR}/fuzz/words.dict
                corpus/${fuzzer} ${PROJECT_SOURCE_DIR}/content)
    endforeach()
endif()

# Preloaded into the game: by the tests that kill it at each call that changes a file beside its save, by those that cut
# the power under it at each sync, and by the benchmarks, to make every sync slow. Each runs inside a program that may
# have the sanitizers or not, so it has none of its own. Clang links their runtime into the program itself, which is
# thus first in the order of libraries whatever is preloaded, and AddressSanitizer needs no options.
foreach(preload IN ITEMS file_kills:FileCallKills power_cuts:PowerCuts slow_syncs:SlowSyncs failing_writes:FailingWrites)
    string(REPLACE ":" ";" preload ${preload})
    list(GET preload 0 name)
    list(GET preload 1 source)
    add_library(pavro_${name} MODULE tests/kit/preload/${source}.cpp)
    target_compile_options(pavro_${name} PRIVATE -fno-sanitize=all)
    target_link_options(pavro_${name} PRIVATE -fno-sanitize=all)
endforeach()
# They look for these beside themselves.
add_dependencies(play_tests pavro pavro_file_kills pavro_power_cuts pavro_failing_writes)
