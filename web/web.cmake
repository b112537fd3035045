# The browser build (the web preset): every program compiled to WebAssembly by Emscripten from
# the same sources as the native build. Console programs become modules that a page runs in a
# worker (web/page); windowed programs draw into the page's canvas through Emscripten's GLUT and
# GL emulation, completed by web/gl. What has no browser build stays out: the tests and the tools
# (they drive an X server), and weavegrow (ANN has no web build here).

set(lumenfold_web_dir ${CMAKE_CURRENT_LIST_DIR})

# The linker's JavaScript optimiser needs Debian's acorn, which lives outside node's own path.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

add_compile_options("SHELL:-include ${lumenfold_web_dir}/compat/standard_library.hpp")

add_subdirectory(${lumenfold_web_dir}/gl ${CMAKE_BINARY_DIR}/web_gl)

# Linked into every program: the process starts as a shell starts a native one.
add_library(lumenfold_web_start OBJECT ${lumenfold_web_dir}/compat/process_start.cpp)

# GL, GLU and GLUT: Emscripten's own, plus what web/gl adds to them.
add_library(OpenGL::GL INTERFACE IMPORTED)
add_library(OpenGL::GLU INTERFACE IMPORTED)
add_library(GLUT::GLUT INTERFACE IMPORTED)
target_link_libraries(GLUT::GLUT INTERFACE lumenfold_web_gl)
# The window frame watches its X window natively; the page has no X server and no window to
# watch, so the frame links a watch that does nothing, and X11 stands for no library.
set(LUMENFOLD_WINDOW_WATCH ${lumenfold_web_dir}/gl/window_watch.cpp)
add_library(X11::X11 INTERFACE IMPORTED)

# Stand-ins for the libraries with no browser build, so the folders that name them configure;
# every target that links one is left out of the web build (lumenfold_web_programs below).
set(lumenfold_web_missing ANN::ANN GTest::gtest_main)
foreach(missing IN LISTS lumenfold_web_missing)
    add_library(${missing} INTERFACE IMPORTED)
endforeach()

# The linker's optimiser at -O2 writes modules as small as at -O3 in half the time.
add_link_options(-O2)

set(lumenfold_web_console_options
    -sMODULARIZE=1 -sEXPORT_NAME=createProgram -sINVOKE_RUN=0 -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=FS,callMain -sSINGLE_FILE=1)
set(lumenfold_web_window_options
    -sLEGACY_GL_EMULATION=1 -sGL_UNSAFE_OPTS=0 -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1
    "SHELL:--js-library ${lumenfold_web_dir}/gl/gl_library.js"
    "SHELL:--post-js ${lumenfold_web_dir}/gl/window_glue.js")

function(lumenfold_web_targets_in dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        lumenfold_web_targets_in(${subdir} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every program its browser link options by its kind (gallery.txt beside it; make_samples
# is a console program) and leaves out of the default build every other executable (tests,
# probes) and whatever links a library that has no browser build.
function(lumenfold_web_programs)
    lumenfold_web_targets_in(${CMAKE_SOURCE_DIR} targets)
    set(left_out ${lumenfold_web_missing} lumenfold_fixtures lumenfold_testkit lumenfold_window)
    foreach(target IN LISTS targets)
        get_target_property(links ${target} LINK_LIBRARIES)
        get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface_links)
            if(link IN_LIST left_out)
                list(APPEND left_out ${target})
                set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
                break()
            endif()
        endforeach()
    endforeach()
    set(live_console "")
    set(live_windowed "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "EXECUTABLE" OR target IN_LIST left_out)
            continue()
        endif()
        get_target_property(source_dir ${target} SOURCE_DIR)
        set(kind "")
        if(target STREQUAL "make_samples")
            set(kind "console")
        elseif(EXISTS ${source_dir}/gallery.txt)
            file(STRINGS ${source_dir}/gallery.txt kind REGEX "^kind: ")
        endif()
        if(kind MATCHES "console|windowed")
            target_link_libraries(${target} PRIVATE lumenfold_web_start)
        endif()
        if(kind MATCHES "windowed")
            target_link_options(${target} PRIVATE ${lumenfold_web_window_options})
            set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
                ${lumenfold_web_dir}/gl/gl_library.js ${lumenfold_web_dir}/gl/window_glue.js)
        elseif(kind MATCHES "console")
            target_link_options(${target} PRIVATE ${lumenfold_web_console_options})
        else()
            set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
        endif()
    endforeach()
endfunction()
