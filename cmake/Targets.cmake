# How layers and test programs are declared. Sub-folders add their own files with target_sources.
#
# PORTABLE marks code that needs no Win32: it is built natively too and never sees the precompiled Windows header.
include(GoogleTest)

if(WIN32)
    # A target needs a source file, even one that is there only for its precompiled header.
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    set(common_headers
        <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <map> <memory> <mutex> <optional>
        <span> <string> <string_view> <unordered_map> <utility> <vector> [["welkin/runtime/base/Win32.h"]])

    add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(precompiled PRIVATE ${common_headers})

    add_library(precompiled_for_tests OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(precompiled_for_tests PRIVATE <gmock/gmock.h> <gtest/gtest.h> ${common_headers})
    target_link_libraries(precompiled_for_tests PRIVATE GTest::gmock)

    # A precompiled header differs from one compilation to the next. ccache is told to look at these digests of what
    # went into it instead, or no clone could use what another has compiled.
    set(windows_header ${PROJECT_SOURCE_DIR}/welkin/runtime/base/Win32.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${windows_header})
    file(SHA256 ${windows_header} windows_header_digest)
    foreach(target precompiled precompiled_for_tests)
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum
            CONTENT "${target} ${common_headers} ${windows_header_digest}")
    endforeach()
endif()

# add_layer(NAME [PORTABLE] [SOURCES file...] [USES target...] [FOLDERS sub-folder...])
function(add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg PORTABLE "" "SOURCES;USES;FOLDERS")
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_USES})
    if(NOT arg_PORTABLE)
        target_precompile_headers(${name} REUSE_FROM precompiled)
    endif()
    foreach(folder IN LISTS arg_FOLDERS)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# add_resources(NAME SCRIPT file [EMBEDS file...])
# Compiles a resource script, which may embed the icon packs made from the "artwork" folder beside it.
function(add_resources name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" SCRIPT EMBEDS)
    set(tool ${PROJECT_SOURCE_DIR}/tools/pack_icons.py)
    file(GLOB_RECURSE artwork CONFIGURE_DEPENDS artwork/*.svg)
    set(packs IconResources.idx IconsLowRes.dat IconsHighRes.dat)
    list(TRANSFORM packs PREPEND ${CMAKE_CURRENT_BINARY_DIR}/)
    add_custom_command(OUTPUT ${packs}
        COMMAND python3 ${tool} ${CMAKE_CURRENT_SOURCE_DIR}/artwork .
        DEPENDS ${tool} ${artwork}
        COMMENT "Rendering the artwork of ${name}")

    list(TRANSFORM arg_EMBEDS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    add_library(${name} OBJECT ${arg_SCRIPT})
    target_include_directories(${name} PRIVATE . ${CMAKE_CURRENT_BINARY_DIR})
    set_source_files_properties(${arg_SCRIPT} PROPERTIES OBJECT_DEPENDS "${packs};${arg_EMBEDS}")
endfunction()

# add_test_support(NAME [PORTABLE] SOURCES file... [USES target...])
function(add_test_support name)
    cmake_parse_arguments(PARSE_ARGV 1 arg PORTABLE "" "SOURCES;USES")
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_USES} GTest::gmock)
    if(NOT arg_PORTABLE)
        target_precompile_headers(${name} REUSE_FROM precompiled_for_tests)
    endif()
endfunction()

# add_test_program(NAME [PORTABLE] [TIME_LIMIT seconds] [USES target...] [SOURCES file...])
# Every test case runs in a process of its own; a Windows one also has a desktop to itself.
function(add_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg PORTABLE TIME_LIMIT "SOURCES;USES")
    if(NOT arg_TIME_LIMIT)
        set(arg_TIME_LIMIT 120)
    endif()
    add_executable(${name} ${arg_SOURCES})
    if(arg_PORTABLE)
        target_link_libraries(${name} PRIVATE ${arg_USES} support_paths GTest::gmock_main)
    else()
        target_link_libraries(${name} PRIVATE ${arg_USES} support_desktop)
        target_precompile_headers(${name} REUSE_FROM precompiled_for_tests)
    endif()
    # The Wine wrapper ends a hung test first, and takes a picture of it; ctest's own limit is the backstop.
    math(EXPR backstop "${arg_TIME_LIMIT} + 15")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
        PROPERTIES TIMEOUT ${backstop} LABELS ${name} ENVIRONMENT QUELLOR_TIME_LIMIT=${arg_TIME_LIMIT})
endfunction()
