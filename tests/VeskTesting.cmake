# vesk_add_test(<name> SOURCES <files...> [LIBS <targets...>] [KEYRING] [STANDIN] [TIMEOUT <s>])
#   Builds a Qt Test executable linked with libApp and the test support library and registers
#   it with CTest, offscreen, with a scratch HOME and runtime folder.
#   KEYRING  runs it inside a private D-Bus session with an unlocked gnome-keyring.
#   STANDIN  needs the stand-in backend; VESK_STANDIN_INFO names the file with its port.
#   In a sanitizer build (VESK_SANITIZE) only the tests under VESK_SANITIZER_TEST_FOLDERS that do not
#   drive pages with the page harness are built and registered.
set(VESK_TEST_SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR}/support)
set(VESK_STANDIN_INFO_FILE ${CMAKE_BINARY_DIR}/standin-fixture/standin.json)

# The sanitizer build runs the unit tests of the logic that reads outside input, keeps the
# learner's work or awaits: core, shared models and providers, the features' records and stores,
# the host's native plugins (the preferences store among them) and the fuzz corpora (tests/fuzz).
# The pages (tests using the page harness) and the kit gallery stay in the normal build: they add
# build time and none of the logic the sanitizers are for, and Qt's scene graph, not built with
# the sanitizers, reports its own leaks.
set(VESK_SANITIZER_TEST_FOLDERS
    app/core app/shared/models app/shared/utils app/shared/providers app/features host/plugins
    CACHE STRING "Test folders (below tests/) whose tests a VESK_SANITIZE build runs")

# Whether a test declared in `folder` with `sources` belongs to this build.
function(vesk_test_selected folder sources result)
    set(${result} TRUE PARENT_SCOPE)
    if(NOT VESK_SANITIZE)
        return()
    endif()
    set(${result} FALSE PARENT_SCOPE)
    foreach(source IN LISTS sources)
        file(STRINGS ${folder}/${source} harness REGEX "#include \"support/page_harness.h\"")
        if(harness)
            return()
        endif()
    endforeach()
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_FUNCTION_LIST_DIR} ${folder})
    foreach(selected IN LISTS VESK_SANITIZER_TEST_FOLDERS)
        if(relative STREQUAL selected OR relative MATCHES "^${selected}/")
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

function(vesk_add_test name)
    cmake_parse_arguments(T "KEYRING;STANDIN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    vesk_test_selected(${CMAKE_CURRENT_SOURCE_DIR} "${T_SOURCES}" selected)
    if(NOT selected)
        return()
    endif()
    qt_add_executable(${name} ${T_SOURCES})
    set_property(GLOBAL APPEND PROPERTY VESK_TEST_TARGETS ${name})
    target_link_libraries(${name} PRIVATE VeskTestSupport App Qt6::Test ${T_LIBS})
    vesk_warnings(${name})
    vesk_test_build_options(${name} REUSE_FROM VeskTestSupport)
    # A test runs against the libraries it loads at start, so a changed libApp or test support
    # library needs no relink of every test; a test is relinked when its own objects change.
    set_target_properties(${name} PROPERTIES LINK_DEPENDS_NO_SHARED ON)

    set(command $<TARGET_FILE:${name}>)
    if(T_KEYRING)
        set(command ${VESK_TEST_SUPPORT_DIR}/with-keyring.sh ${command})
    endif()
    add_test(NAME ${name} COMMAND ${VESK_TEST_SUPPORT_DIR}/scratch-env.sh ${command})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "VESK_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR};VESK_SOURCE_ROOT=${PROJECT_SOURCE_DIR};QT_QPA_PLATFORM=offscreen;QT_QUICK_CONTROLS_STYLE=Basic;VESK_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots;VESK_STANDIN_INFO=${VESK_STANDIN_INFO_FILE}")
    if(T_STANDIN)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED standin)
    endif()
endfunction()
