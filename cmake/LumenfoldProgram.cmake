# lumenfold_program(NAME SOURCES main.cpp module.cpp ... [TESTS module_test.cpp ...] [WINDOWED] [ANN])
#
# Builds program NAME into the build's bin/ folder, linked with demo_common (and with the window
# frame demo_common_gl when WINDOWED, with ANN when ANN). The sources other than main.cpp form a
# small library NAME_core that the unit tests link too, so the tests call the very code the
# program runs. The tests become NAME_tests, registered with CTest; they may use the small
# fixtures of tests/support.
function(lumenfold_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWED;ANN" "" "SOURCES;TESTS")
    if(NOT arg_SOURCES)
        message(FATAL_ERROR "lumenfold_program(${name}) needs SOURCES")
    endif()

    set(libraries demo_common)
    if(arg_WINDOWED)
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

    if(arg_TESTS)
        add_executable(${name}_tests ${arg_TESTS})
        target_link_libraries(${name}_tests PRIVATE ${libraries} lumenfold_fixtures GTest::gtest_main)
        gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST)
    endif()
endfunction()
