# The browser build (the web preset): every program compiled to WebAssembly by Emscripten from
# the same sources as the native build. Console programs become modules that a page runs in a
# worker (web/page); windowed programs draw into the page's canvas through Emscripten's GLUT and
# GL emulation, completed by web/gl; ANN is built from Debian's sources (web/ann). What has no
# browser build stays out: the tests and the tools (they drive an X server).

set(lumenfold_web_dir ${CMAKE_CURRENT_LIST_DIR})

# web/gl patches and reads internals of Emscripten's GL emulation and GLUT (web/README.md names
# each), written against this version; another may have renamed or changed them, and nothing
# but the live pages' test (web/test_live) would tell.
set(lumenfold_web_emscripten 3.1.6)
if(NOT EMSCRIPTEN_VERSION VERSION_EQUAL lumenfold_web_emscripten)
    message(WARNING "Emscripten ${EMSCRIPTEN_VERSION}: web/gl was written for Emscripten "
                    "${lumenfold_web_emscripten} and relies on internals of its GL emulation "
                    "and GLUT (see web/README.md). Run web/test_live before trusting the pages.")
endif()

# The linker's JavaScript optimiser (at -O2 and above) needs Debian's acorn, which lives outside
# node's own path.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

add_compile_options("SHELL:-include ${lumenfold_web_dir}/compat/standard_library.hpp")
# WebAssembly's fixed-width SIMD (in every current browser): the compiler's loop vectoriser uses
# it as it uses SSE natively, about halving the time of the filters' inner loops.
add_compile_options(-msimd128)

# Emscripten's drivers are Python scripts that take a quarter of a second to start before they
# run LLVM's tools. The compiles and the archives run those tools themselves, as the drivers
# would: em++ --cflags prints what em++ puts before a compile's own flags (the same for every
# compile here, as none passes an -s setting), and emar and emranlib only run llvm-ar and
# llvm-ranlib. The tools are Emscripten's own (its LLVM_ROOT, with its version suffixes), looked
# up once per build folder; without them the drivers build as before. The links stay with em++.
function(lumenfold_em_config name out)
    get_filename_component(em_dir "${CMAKE_CXX_COMPILER}" DIRECTORY)
    set(em_config em-config)
    if(em_dir AND EXISTS ${em_dir}/em-config)
        set(em_config ${em_dir}/em-config)  # of the same Emscripten as em++
    endif()
    execute_process(COMMAND ${em_config} ${name} OUTPUT_VARIABLE value RESULT_VARIABLE failed
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(failed OR value STREQUAL "None")
        set(value "")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
function(lumenfold_em_tool root tool version out)
    if(version)
        string(APPEND tool "-${version}")
    endif()
    if(root AND EXISTS ${root}/${tool})
        set(${out} ${root}/${tool} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()
if(NOT LUMENFOLD_WEB_TOOLS_OF STREQUAL "${CMAKE_CXX_COMPILER} ${EMSCRIPTEN_VERSION}")
    lumenfold_em_config(LLVM_ROOT root)
    lumenfold_em_config(LLVM_ADD_VERSION llvm_version)
    lumenfold_em_config(CLANG_ADD_VERSION clang_version)
    lumenfold_em_tool("${root}" llvm-ar "${llvm_version}" ar)
    lumenfold_em_tool("${root}" llvm-ranlib "${llvm_version}" ranlib)
    lumenfold_em_tool("${root}" clang++ "${clang_version}" clang)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} --cflags OUTPUT_VARIABLE cflags
                    RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(failed OR NOT ar OR NOT ranlib OR NOT clang OR NOT cflags MATCHES "^-target wasm32")
        message(STATUS "Emscripten's LLVM tools not found: building through its drivers")
        set(ar "")
        set(ranlib "")
        set(clang "")
    endif()
    set(LUMENFOLD_WEB_AR "${ar}" CACHE INTERNAL "the llvm-ar that emar runs")
    set(LUMENFOLD_WEB_RANLIB "${ranlib}" CACHE INTERNAL "the llvm-ranlib that emranlib runs")
    set(LUMENFOLD_WEB_CLANG "${clang}" CACHE INTERNAL "the clang++ that em++ runs")
    set(LUMENFOLD_WEB_CFLAGS "${cflags}" CACHE INTERNAL "what em++ adds to a compile (shell-quoted)")
    set(LUMENFOLD_WEB_TOOLS_OF "${CMAKE_CXX_COMPILER} ${EMSCRIPTEN_VERSION}" CACHE INTERNAL
        "the em++ whose tools these are")
endif()
if(LUMENFOLD_WEB_CLANG)
    set(CMAKE_AR ${LUMENFOLD_WEB_AR})
    set(CMAKE_RANLIB ${LUMENFOLD_WEB_RANLIB})
    string(REPLACE "<CMAKE_CXX_COMPILER>" "${LUMENFOLD_WEB_CLANG} ${LUMENFOLD_WEB_CFLAGS}"
           CMAKE_CXX_COMPILE_OBJECT "${CMAKE_CXX_COMPILE_OBJECT}")
endif()

add_subdirectory(${lumenfold_web_dir}/gl ${CMAKE_BINARY_DIR}/web_gl)
add_subdirectory(${lumenfold_web_dir}/ann ${CMAKE_BINARY_DIR}/web_ann)

# Linked into every program: the process starts as a shell starts a native one, memset is one
# bulk-memory fill, and a console page's worker converts pictures for the page.
add_library(lumenfold_web_start OBJECT ${lumenfold_web_dir}/compat/process_start.cpp
                                       ${lumenfold_web_dir}/compat/memory_fill.cpp
                                       ${lumenfold_web_dir}/compat/shown_picture.cpp)
# Linked into every console program: the rehearsal of a run that its page's worker calls.
add_library(lumenfold_web_console OBJECT ${lumenfold_web_dir}/compat/rehearsal.cpp)
target_link_libraries(lumenfold_web_console PRIVATE demo_common)
set_source_files_properties(${lumenfold_web_dir}/compat/memory_fill.cpp PROPERTIES
                            COMPILE_OPTIONS -mbulk-memory SKIP_PRECOMPILE_HEADERS ON)
# Parsing the standard library's headers took most of each compile's time: they are parsed once,
# into this target's precompiled header, which every other target reuses (see
# lumenfold_web_programs below; a target with flags of its own could not). The objects come out
# byte for byte as without it.
target_precompile_headers(lumenfold_web_start PRIVATE
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
    <filesystem> <fstream> <functional> <iostream> <limits> <memory> <numbers> <numeric>
    <optional> <ostream> <set> <span> <sstream> <stdexcept> <string> <string_view> <utility>
    <vector>)

# GL, GLU and GLUT: Emscripten's own, plus what web/gl adds to them.
add_library(OpenGL::GL INTERFACE IMPORTED)
add_library(OpenGL::GLU INTERFACE IMPORTED)
add_library(GLUT::GLUT INTERFACE IMPORTED)
target_link_libraries(GLUT::GLUT INTERFACE lumenfold_web_gl)
# The window frame watches its X window natively; the page has no X server and no window to
# watch, so the frame links a watch that does nothing, and X11 stands for no library.
set(LUMENFOLD_WINDOW_WATCH ${lumenfold_web_dir}/gl/window_watch.cpp)
add_library(X11::X11 INTERFACE IMPORTED)

# ANN as web/ann built it from Debian's sources; where they could not be had, a stand-in, so
# that the folders that name it configure, and its programs are left out (lumenfold_web_programs
# below).
if(TARGET lumenfold_web_ann)
    add_library(ANN::ANN ALIAS lumenfold_web_ann)
else()
    add_library(ANN::ANN INTERFACE IMPORTED)
endif()

# The link runs no optimiser of its own (-O1): the compiles have optimised the code at -O3, and
# -O2's wasm-opt and JavaScript minifier took four fifths of a link's time to make the modules a
# third smaller, with no gain in speed.
add_link_options(-O1)

set(lumenfold_web_console_options
    -sMODULARIZE=1 -sEXPORT_NAME=createProgram -sINVOKE_RUN=0 -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=FS,callMain
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_sbrk,_lumenfold_shown_rgba,_lumenfold_rehearse
    -sSINGLE_FILE=1)
set(lumenfold_web_window_options
    -sLEGACY_GL_EMULATION=1 -sGL_UNSAFE_OPTS=0 -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1
    "SHELL:--js-library ${lumenfold_web_dir}/gl/gl_library.js"
    "SHELL:--post-js ${lumenfold_web_dir}/gl/window_glue.js")

# Gives every program its browser link options by its kind (lumenfold_program() sets
# LUMENFOLD_KIND from its gallery.txt; make_samples is a console program), leaves out of the
# default build the programs that use a library with no browser build (ANN, where its sources
# could not be had), and has every
# target that it builds reuse lumenfold_web_start's precompiled header.
function(lumenfold_web_programs)
    get_property(programs GLOBAL PROPERTY LUMENFOLD_PROGRAMS)
    set(reusing demo_common demo_common_gl lumenfold_web_gl sample_painters make_samples
        lumenfold_web_console)
    target_link_libraries(make_samples PRIVATE lumenfold_web_start lumenfold_web_console)
    target_link_options(make_samples PRIVATE ${lumenfold_web_console_options})
    foreach(program IN LISTS programs)
        get_target_property(uses_ann ${program} LUMENFOLD_USES_ANN)
        if(uses_ann AND NOT TARGET lumenfold_web_ann)
            set_target_properties(${program} PROPERTIES EXCLUDE_FROM_ALL ON)
            if(TARGET ${program}_core)
                set_target_properties(${program}_core PROPERTIES EXCLUDE_FROM_ALL ON)
            endif()
            continue()
        endif()
        list(APPEND reusing ${program})
        if(TARGET ${program}_core)
            list(APPEND reusing ${program}_core)
        endif()
        target_link_libraries(${program} PRIVATE lumenfold_web_start)
        get_target_property(kind ${program} LUMENFOLD_KIND)
        if(kind STREQUAL "windowed")
            target_link_options(${program} PRIVATE ${lumenfold_web_window_options})
            set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS
                ${lumenfold_web_dir}/gl/gl_library.js ${lumenfold_web_dir}/gl/window_glue.js)
        else()
            target_link_libraries(${program} PRIVATE lumenfold_web_console)
            target_link_options(${program} PRIVATE ${lumenfold_web_console_options})
        endif()
    endforeach()
    foreach(program IN LISTS programs)
        get_target_property(folder ${program} SOURCE_DIR)
        if(TARGET ${program}_core AND EXISTS ${folder}/web_warm_up.cpp)
            lumenfold_web_deep_recursion(${program} ${folder}/web_warm_up.cpp)
            list(REMOVE_ITEM reusing ${program}_core)  # (compiled with flags of its own)
        endif()
    endforeach()
    foreach(target IN LISTS reusing)
        target_precompile_headers(${target} REUSE_FROM lumenfold_web_start)
    endforeach()
endfunction()

# A program whose room holds web_warm_up.cpp (tightround) has a recursion that nests deeper than
# a page's stack holds in the engines' first tier (10000 levels). Its module's helpers stay calls
# of their own and a recursive call in tail position stays a call (not a loop): the recursive
# function stays small enough (446 bytes) for Chromium's optimising compiler to inline its
# recursive call into itself three times, four levels to a frame; Firefox's frames get smaller
# too. The same operations in the same order: the run prints the same. The page then runs the
# warm-up entry in a throwaway instance until the engine has optimised the recursion, before the
# real run.
function(lumenfold_web_deep_recursion program warm_up)
    target_compile_options(${program}_core PRIVATE -fno-inline -fno-optimize-sibling-calls)
    target_sources(${program} PRIVATE ${warm_up})
endfunction()
