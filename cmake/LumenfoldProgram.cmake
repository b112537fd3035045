# lumenfold_program(NAME SOURCES main.cpp module.cpp ... [UNIT_TESTS module_test.cpp ...]
#                   [RUN_TESTS run_test.cpp] [ANN])
#
# Builds program NAME, whose folder is NAME, into the build's bin/ folder, linked with
# demo_common, with the window frame demo_common_gl when the program's gallery.txt says
# "kind: windowed", and with ANN when ANN is given. The sources other than main.cpp form a small
# library NAME_core that the tests link too, so they call the very code the program runs.
#   NAME_tests the module's unit tests (UNIT_TESTS), with the fixtures of tests/support, and the
#              end-to-end tests (RUN_TESTS), which run the built program as a user would;
#              registered with CTest. The program's target carries what the build knows of it:
#   LUMENFOLD_KIND      its kind from gallery.txt (windowed, console image or console text);
#   LUMENFOLD_USES_ANN  whether it links ANN.
# The global property LUMENFOLD_PROGRAMS lists every program's target.

# ccache, when installed, keeps compiled objects across build folders and clean clones: paths
# inside the tree are hashed relative to it (the base folder); the depend mode takes a source's
# headers from the compiler's own dependency list instead of running the preprocessor once more
# (which costs a fifth of a cold build); sources that use a precompiled header are cached only
# with this sloppiness, and ccache hashes the header's checksum (lumenfold_pch_checksum below)
# rather than the header, tens of megabytes read again for each source. The settings reach
# ccache through env, which starts in a tenth of the time that `cmake -E env` takes.
find_program(LUMENFOLD_CCACHE ccache)
if(LUMENFOLD_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT EMSCRIPTEN)
    find_program(LUMENFOLD_ENV env REQUIRED)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${LUMENFOLD_ENV} CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_DEPEND=true
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_PCH_EXTSUM=true
        ${LUMENFOLD_CCACHE})
endif()

# lumenfold_pch_checksum(TARGET): once TARGET has built its precompiled header, writes its
# checksum beside it, for ccache (a source whose header has no checksum yet hashes the header).
function(lumenfold_pch_checksum target)
    if(CMAKE_CXX_COMPILER_LAUNCHER AND NOT EMSCRIPTEN)
        set(suffix .pch)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            set(suffix .gch)
        endif()
        get_target_property(folder ${target} BINARY_DIR)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -DPCH=${folder}/CMakeFiles/${target}.dir/cmake_pch.hxx${suffix}
                    -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch_checksum.cmake
            VERBATIM)
    endif()
endfunction()

# The source folder's path is written into the objects as "." (in __FILE__, which GoogleTest's
# failure messages name, and in the debug information), so that objects are the same in every
# clone and a cached one names no other clone's files.
if(NOT EMSCRIPTEN)
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
endif()

# tools/entries.py reads the gallery.txt files; the build reads what it writes.
find_program(LUMENFOLD_PYTHON NAMES python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)

# lumenfold_read_entries(): writes the topics and the programs' gallery entries into
# entries.json in the build folder, and sets in the caller's scope LUMENFOLD_TOPICS (the topic
# folders in order), LUMENFOLD_ENTRY_NAMES (the programs in the entries' order) and
# LUMENFOLD_ENTRY_<name> (each program's entry as a JSON object). The configuration runs again
# when a gallery.txt, a live_checks.json (one that comes or goes too), topics.txt or the reader
# changes.
function(lumenfold_read_entries)
    set(json ${CMAKE_BINARY_DIR}/entries.json)
    execute_process(COMMAND ${LUMENFOLD_PYTHON} ${CMAKE_SOURCE_DIR}/tools/entries.py json ${json}
                    RESULT_VARIABLE failed ERROR_VARIABLE error)
    if(failed)
        message(FATAL_ERROR "tools/entries.py could not read the gallery entries: ${error}")
    endif()
    file(READ ${json} entries)
    set(depends ${CMAKE_SOURCE_DIR}/topics.txt ${CMAKE_SOURCE_DIR}/tools/entries.py)
    set(topics "")
    set(names "")
    string(JSON topic_count LENGTH "${entries}" topics)
    foreach(i RANGE 1 ${topic_count})
        math(EXPR index "${i} - 1")
        string(JSON folder GET "${entries}" topics ${index} folder)
        list(APPEND topics ${folder})
    endforeach()
    string(JSON program_count LENGTH "${entries}" programs)
    foreach(i RANGE 1 ${program_count})
        math(EXPR index "${i} - 1")
        string(JSON entry GET "${entries}" programs ${index})
        string(JSON name GET "${entry}" name)
        string(JSON folder GET "${entry}" folder)
        set(LUMENFOLD_ENTRY_${name} "${entry}" PARENT_SCOPE)
        list(APPEND names ${name})
        file(GLOB live_checks CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/live_checks.json)
        list(APPEND depends ${CMAKE_SOURCE_DIR}/${folder}/gallery.txt ${live_checks})
    endforeach()
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${depends})
    set(LUMENFOLD_TOPICS ${topics} PARENT_SCOPE)
    set(LUMENFOLD_ENTRY_NAMES ${names} PARENT_SCOPE)
endfunction()

# lumenfold_rooms(): adds every program folder of this topic (prog/*/, by name). A new folder
# is found at the next build.
function(lumenfold_rooms)
    file(GLOB rooms LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/prog/*)
    list(SORT rooms)
    foreach(room IN LISTS rooms)
        if(IS_DIRECTORY ${room})
            add_subdirectory(${room})
        endif()
    endforeach()
endfunction()

# Test sources build fast rather than run fast: unoptimised, without debug information outside
# the debug build (a sanitizer's report still gives the lines of the code under test), and with
# one precompiled header of GoogleTest and the standard headers that the test kit and nearly
# every room's tests include (GoogleTest alone takes longer to compile than most test files;
# the standard headers were a fifth of a room's test unit). The code they test keeps the
# build's optimisation, in the program's NAME_core library.
set(LUMENFOLD_TEST_COMPILE_OPTIONS -O0 $<$<NOT:$<CONFIG:Debug>>:-g0>)
if(TARGET GTest::gtest AND NOT TARGET lumenfold_gtest_pch)
    add_library(lumenfold_gtest_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/gtest_pch.cpp)
    target_link_libraries(lumenfold_gtest_pch PRIVATE GTest::gtest)
    target_compile_options(lumenfold_gtest_pch PRIVATE ${LUMENFOLD_TEST_COMPILE_OPTIONS})
    target_precompile_headers(lumenfold_gtest_pch PRIVATE <gtest/gtest.h> <algorithm> <array>
                              <chrono> <cmath> <cstdint> <filesystem> <functional> <optional>
                              <sstream> <string> <utility> <vector>)
    lumenfold_pch_checksum(lumenfold_gtest_pch)
endif()

# lumenfold_test_sources(TARGET): a test executable's sources built as above. The header is
# reused only with the same flags, so the two go together. Several sources compile as one unit:
# GCC instantiates the framework's templates again in every unit, half a second each before
# any test code, so the names local to one test file must not be those of another. The unit
# includes each source by its path in the target's source folder, so that its text is the same
# in every clone of the tree and ccache serves them all.
function(lumenfold_test_sources target)
    if(TARGET lumenfold_gtest_pch)
        target_compile_options(${target} PRIVATE ${LUMENFOLD_TEST_COMPILE_OPTIONS})
        target_precompile_headers(${target} REUSE_FROM lumenfold_gtest_pch)
    endif()
    get_target_property(sources ${target} SOURCES)
    list(LENGTH sources count)
    if(count GREATER 1)
        list(TRANSFORM sources PREPEND "#include \"")
        list(TRANSFORM sources APPEND "\"")
        list(JOIN sources "\n" text)
        set(unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.cpp)
        file(GENERATE OUTPUT ${unit} CONTENT "${text}\n")
        set_property(TARGET ${target} PROPERTY SOURCES ${unit})
        target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
endfunction()

# lumenfold_share_standard_headers(): called once every target is made. Parsing the standard
# headers takes most of a small source's compile time, even optimised: the programs, their
# modules and the libraries share one precompiled copy of the usual ones, which changes no
# object (the programs come out byte for byte as without it). The tests keep their own header
# above; a target with compile options of its own (the fuzzers) could not reuse this one.
function(lumenfold_share_standard_headers)
    add_library(lumenfold_standard_headers STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/standard_headers.cpp)
    target_precompile_headers(lumenfold_standard_headers PRIVATE <cstdint> <vector> <istream>
                              <ostream> <algorithm> <string> <array> <memory> <cmath>)
    lumenfold_pch_checksum(lumenfold_standard_headers)
    get_target_property(options lumenfold_standard_headers COMPILE_OPTIONS)
    lumenfold_reuse_standard_headers(${CMAKE_SOURCE_DIR} "${options}")
endfunction()

function(lumenfold_reuse_standard_headers folder options)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
        get_target_property(own_options ${target} COMPILE_OPTIONS)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$" AND NOT own AND NOT reused
           AND own_options STREQUAL options)
            target_precompile_headers(${target} REUSE_FROM lumenfold_standard_headers)
        endif()
    endforeach()
    get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS folders)
        lumenfold_reuse_standard_headers(${subfolder} "${options}")
    endforeach()
endfunction()

# lumenfold_test_targets(TARGET ...): targets that the test suite needs, built by the target
# lumenfold_tests: the tests and everything they run.
function(lumenfold_test_targets)
    set_property(GLOBAL APPEND PROPERTY LUMENFOLD_TEST_TARGETS ${ARGN})
endfunction()

function(lumenfold_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "ANN" "" "SOURCES;UNIT_TESTS;RUN_TESTS")
    if(NOT arg_SOURCES)
        message(FATAL_ERROR "lumenfold_program(${name}) needs SOURCES")
    endif()

    # gallery.txt is the one place that states the program's kind.
    set(entry "${LUMENFOLD_ENTRY_${name}}")
    get_filename_component(folder_name ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    if(NOT entry OR NOT folder_name STREQUAL name)
        message(FATAL_ERROR "lumenfold_program(${name}): a program is named after its folder, "
                            "which holds its gallery.txt (here: ${CMAKE_CURRENT_SOURCE_DIR})")
    endif()
    string(JSON kind GET "${entry}" kind)

    set(libraries demo_common)
    if(kind STREQUAL "windowed")
        list(APPEND libraries demo_common_gl)
    endif()
    if(arg_ANN)
        list(APPEND libraries ANN::ANN)
    endif()

    set(module_sources ${arg_SOURCES})
    list(REMOVE_ITEM module_sources main.cpp)
    if(module_sources)
        add_library(${name}_core STATIC ${module_sources})
        target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name}_core PUBLIC ${libraries})
        set(libraries ${name}_core)
    endif()

    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${libraries})
    set_target_properties(${name} PROPERTIES LUMENFOLD_KIND "${kind}" LUMENFOLD_USES_ANN ${arg_ANN})
    set_property(GLOBAL APPEND PROPERTY LUMENFOLD_PROGRAMS ${name})
    lumenfold_test_targets(${name})

    # The browser build has no test framework and no window system to drive.
    if(EMSCRIPTEN)
        return()
    endif()

    set(test_sources ${arg_UNIT_TESTS} ${arg_RUN_TESTS})
    if(test_sources)
        add_executable(${name}_tests ${test_sources})
        target_link_libraries(${name}_tests PRIVATE ${libraries} GTest::gtest_main)
        if(arg_UNIT_TESTS)
            target_link_libraries(${name}_tests PRIVATE lumenfold_fixtures)
        endif()
        if(arg_RUN_TESTS)
            target_link_libraries(${name}_tests PRIVATE lumenfold_testkit)
            add_dependencies(${name}_tests ${name} make_samples)
        endif()
        lumenfold_test_sources(${name}_tests)
        gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST)
        lumenfold_test_targets(${name}_tests)
    endif()
endfunction()
