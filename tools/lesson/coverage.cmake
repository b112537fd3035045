# Included right after project() in the coverage preset: every target made after it links the
# object below, so that a program ended by SIGTERM (the gallery's window shots end windows so)
# still writes its line counts.
add_library(lumenfold_counts_on_term OBJECT ${CMAKE_CURRENT_LIST_DIR}/counts_on_term.cpp)
link_libraries(lumenfold_counts_on_term)

# Most of a small source's compile time goes to the standard headers: once every target is
# made (and the language standard set), the programs and the library share one precompiled
# copy of the usual ones. Tests with a header of their own keep it. The runs' outputs are
# checked against the release build's, which has none.
function(lumenfold_share_standard_headers folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$" AND NOT own AND NOT reused)
            target_precompile_headers(${target} REUSE_FROM lumenfold_standard_headers)
        endif()
    endforeach()
    get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS folders)
        lumenfold_share_standard_headers(${subfolder})
    endforeach()
endfunction()

function(lumenfold_standard_headers)
    add_library(lumenfold_standard_headers OBJECT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/standard_headers.cpp)
    target_precompile_headers(lumenfold_standard_headers PRIVATE <cstdint> <vector> <iostream>
                              <algorithm> <string> <array> <memory>)
    lumenfold_share_standard_headers(${CMAKE_SOURCE_DIR})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL lumenfold_standard_headers)
