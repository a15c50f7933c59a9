# vesk_add_test(<name> SOURCES <files...> [LIBS <targets...>] [KEYRING] [STANDIN] [NETNS] [PARTS] [SANITIZED] [TIMEOUT <s>]
#               [COST <s>] [CORES <n>])
#   Builds a Qt Test linked with libApp and the test support library and registers it with CTest,
#   offscreen, with a scratch HOME and runtime folder. With VESK_GROUP_TESTS (the default) the
#   tests of one folder share one executable, tst_<folder path> (say tst_app_core_router), that
#   runs the test named by its first argument; each stays a CTest test of its own, and a utility
#   target <name> builds its executable. A test whose sources define main() gets its own.
#   The folder's tests compile in unity batches (VESK_TEST_UNITY; a folder may set it OFF).
#   KEYRING  runs it inside a private D-Bus session with an unlocked gnome-keyring.
#   STANDIN  needs the stand-in backend; VESK_STANDIN_INFO names the file with its port.
#   PARTS    registers no CTest test by itself: vesk_add_test_part registers its parts, each a
#            CTest test that runs some of its functions or data rows (a long test then runs on
#            several cores, each part well within the time-out on a loaded machine).
#   COST     about how many seconds it (each part) runs on a busy two-core machine. CTest starts
#            the costliest tests first; without it a fresh tree starts them in the order declared,
#            and a two-minute test that starts last holds up the end of the run. Give it to the
#            tests that take much longer than the rest.
#   CORES    how many cores it keeps busy on average while it runs (0.5, 1, 1.5 or 2): real media,
#            a layout audit; any test that computes for tens of seconds. scripts/test hands CTest
#            the cores it may use (a resource spec, --resource-spec-file, in half cores), and CTest
#            runs at once only as many CORES tests as they hold; the light tests, which mostly wait,
#            still run at twice the cores beside them. A plain `ctest` (no spec) does not enforce it.
#   TIMEOUT  the limit in seconds (120 when not given) as on two free cores. Every test's limit,
#            Qt Test's watchdog, every QTRY_* wait (tests/support/scaled_try.h) and the other
#            waits a test scales (test::scaledMs, tests/support/machine_time.h) are multiplied by
#            VESK_TEST_TIME_SCALE, which scripts/test measures: a machine with less free than that
#            gets longer limits, and a hang still fails.
#   UNSANITIZED  runs in the normal tree only (a sanitizer tree builds it with its folder).
#   SANITIZED    is built and runs in a sanitizer tree too, whatever its folder: a test of the real
#            program, whose teardown the sanitizers watch.
#   In a sanitizer build (VESK_SANITIZE) the tests under VESK_SANITIZER_TEST_FOLDERS are built, and
#   those that do not drive pages with the page harness and are not UNSANITIZED are registered.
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

# Whether a test declared in `folder` with `sources` is built in this tree, and whether it runs.
# A sanitizer tree builds the tests of the folders in VESK_SANITIZER_TEST_FOLDERS, all of them, and
# runs those that drive no pages and are not declared UNSANITIZED: a folder then compiles the same
# unity batches with the same options as in the normal tree, so its objects are hits on the normal
# tree's in the compiler cache, and only the links are its own.
function(vesk_test_selected folder sources unsanitized sanitized built runs)
    set(${built} TRUE PARENT_SCOPE)
    set(${runs} TRUE PARENT_SCOPE)
    if(NOT VESK_SANITIZE OR sanitized)
        return()
    endif()
    set(${built} FALSE PARENT_SCOPE)
    set(${runs} FALSE PARENT_SCOPE)
    file(RELATIVE_PATH relative ${CMAKE_CURRENT_FUNCTION_LIST_DIR} ${folder})
    set(in_folders FALSE)
    foreach(selected IN LISTS VESK_SANITIZER_TEST_FOLDERS)
        if(relative STREQUAL selected OR relative MATCHES "^${selected}/")
            set(in_folders TRUE)
        endif()
    endforeach()
    if(NOT in_folders)
        return()
    endif()
    set(${built} TRUE PARENT_SCOPE)
    if(unsanitized)
        return()
    endif()
    foreach(source IN LISTS sources)
        file(STRINGS ${folder}/${source} harness REGEX "#include \"support/page_harness.h\"")
        if(harness)
            return()
        endif()
    endforeach()
    set(${runs} TRUE PARENT_SCOPE)
endfunction()

# Time-outs that follow the machine. A test's limits are written for two free cores; scripts/test
# measures how much of the cores is free and sets this factor (at least 1) so that every test's
# CTest time-out, the Qt Test function watchdog and the waits a test scales
# (tests/support/machine_time.h) grow alike on a busy or small machine.
set(VESK_TEST_TIME_SCALE 1 CACHE STRING "Factor for the tests' time-outs and waits (scripts/test measures it)")
if(NOT VESK_TEST_TIME_SCALE MATCHES "^[0-9]+(\\.[0-9]+)?$" OR VESK_TEST_TIME_SCALE LESS 1)
    message(FATAL_ERROR "VESK_TEST_TIME_SCALE must be a number of at least 1, not '${VESK_TEST_TIME_SCALE}'")
endif()

# vesk_scaled_timeout(<seconds> <result>)   seconds times VESK_TEST_TIME_SCALE, rounded up
function(vesk_scaled_timeout seconds result)
    string(REGEX MATCH "^([0-9]+)(\\.([0-9]*))?$" _ "${VESK_TEST_TIME_SCALE}")
    string(SUBSTRING "${CMAKE_MATCH_3}00" 0 2 hundredths)
    math(EXPR scaled "(${seconds} * (${CMAKE_MATCH_1} * 100 + ${hundredths}) + 99) / 100")
    set(${result} ${scaled} PARENT_SCOPE)
endfunction()

# The environment every test of ours gets for the time scale: the factor itself, and Qt Test's
# watchdog (five minutes per test function, as Qt sets it) scaled with it.
vesk_scaled_timeout(300 _vesk_watchdog_seconds)
set(VESK_TEST_TIME_ENVIRONMENT
    "VESK_TEST_TIME_SCALE=${VESK_TEST_TIME_SCALE};QTEST_FUNCTION_TIMEOUT=${_vesk_watchdog_seconds}000")

# Each test linked an executable of its own; a folder's tests in one executable share the link,
# the moc steps and the start-up code. With VESK_TEST_UNITY its tests also compile in unity
# batches (cmake/VeskBuild.cmake): the parsing of Qt Test, Qt Quick and the app's headers is then
# shared too, but every test file of a folder, a new one as well, must keep its file-local names
# apart from its neighbours' (docs/architecture.md, "Unity builds"). A folder that cannot sets
# VESK_TEST_UNITY OFF before its first vesk_add_test.
option(VESK_GROUP_TESTS "Build the tests of one folder into one executable" ON)
option(VESK_TEST_UNITY "Compile the tests of each folder in unity batches" ON)
# A test batch spends about half of its time on the headers (Qt Test, Qt Quick, the app's): batches
# of up to sixteen take most folders in one, where batches of eight parsed them twice.
set(VESK_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch of a test executable (VESK_TEST_UNITY)")

# vesk_test_executable(<target> <sources...>)   a test executable, linked and built as every test is
function(vesk_test_executable target)
    qt_add_executable(${target} ${ARGN})
    set_property(GLOBAL APPEND PROPERTY VESK_TEST_TARGETS ${target})
    target_link_libraries(${target} PRIVATE VeskTestSupport App Qt6::Test)
    # Qt Test's QTRY waits follow the machine's time scale in every test source (scaled_try.h):
    # set on each source once all are added (before the unity batches are made, which take their
    # sources' options), not on the target, whose moc collection would parse Qt Test for nothing.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL vesk_include_scaled_try \
        [[${target}]] [[${VESK_TEST_SUPPORT_DIR}/scaled_try.h]])")
    vesk_warnings(${target})
    set(unity)
    if(VESK_TEST_UNITY)
        set(unity UNITY)
        set_target_properties(${target} PROPERTIES VESK_UNITY_BATCH_SIZE ${VESK_TEST_UNITY_BATCH_SIZE})
    endif()
    vesk_test_build_options(${target} REUSE_FROM VeskTestSupport ${unity})
    # A test runs against the libraries it loads at start, so a changed libApp or test support
    # library needs no relink of every test; a test is relinked when its own objects change.
    set_target_properties(${target} PROPERTIES LINK_DEPENDS_NO_SHARED ON)
endfunction()

# Gives each C++ source of <target> <header> as its first forced include.
function(vesk_include_scaled_try target header)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
        get_source_file_property(generated ${path} TARGET_DIRECTORY ${target} GENERATED)
        if(generated)
            continue()
        endif()
        get_source_file_property(options ${path} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
        if(NOT options)
            set(options)
        elseif(header IN_LIST options)
            continue() # a source of another target of the folder too
        endif()
        # A source's options take no SHELL: groups and are not de-duplicated.
        set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES
            COMPILE_OPTIONS "-include;${header};${options}")
    endforeach()
endfunction()

# The test's key in its folder's executable (the base name of the source with QTEST_MAIN), or ""
# when it cannot share one (it defines main() itself, or has no QTEST_MAIN).
function(vesk_grouped_test_key sources result)
    set(key "")
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${source} mains
            REGEX "^[ \t]*(QTEST_(MAIN|GUILESS_MAIN|APPLESS_MAIN)[ \t]*\\(|int[ \t]+main[ \t]*\\()")
        if(mains MATCHES "int[ \t]+main")
            set(${result} "" PARENT_SCOPE)
            return()
        elseif(mains)
            get_filename_component(key ${source} NAME_WE)
        endif()
    endforeach()
    set(${result} "${key}" PARENT_SCOPE)
endfunction()

function(vesk_add_test name)
    cmake_parse_arguments(T "KEYRING;STANDIN;NETNS;PARTS;UNSANITIZED;SANITIZED" "TIMEOUT;COST;CORES" "SOURCES;LIBS" ${ARGN})
    if(DEFINED T_CORES AND NOT T_CORES MATCHES "^(0\\.5|1|1\\.5|2)$")
        # The resource spec holds at least two cores, so a test of two runs on any machine.
        message(FATAL_ERROR "vesk_add_test(${name} CORES ${T_CORES}): CORES is 0.5, 1, 1.5 or 2")
    endif()
    vesk_test_selected(${CMAKE_CURRENT_SOURCE_DIR} "${T_SOURCES}" "${T_UNSANITIZED}" "${T_SANITIZED}" built runs)
    if(NOT built)
        return()
    endif()
    set(key "")
    if(VESK_GROUP_TESTS)
        vesk_grouped_test_key("${T_SOURCES}" key)
    endif()
    if(key)
        file(RELATIVE_PATH folder ${CMAKE_CURRENT_FUNCTION_LIST_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
        string(MAKE_C_IDENTIFIER "tst_${folder}" group)
        # The tests' sources (and the group's main) take the group header as an option of their
        # own rather than the target's: the target's moc collection, empty since each test
        # includes its moc output, would otherwise parse Qt Test for nothing. The sources of one
        # option still share unity batches (vesk_unity).
        set(group_include -include ${VESK_TEST_SUPPORT_DIR}/group/test_group.h)
        if(NOT TARGET ${group})
            vesk_test_executable(${group} ${VESK_TEST_SUPPORT_DIR}/group/test_group_main.cpp)
            set_source_files_properties(${VESK_TEST_SUPPORT_DIR}/group/test_group_main.cpp
                TARGET_DIRECTORY ${group} PROPERTIES COMPILE_OPTIONS "${group_include}")
        endif()
        list(TRANSFORM T_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
        target_sources(${group} PRIVATE ${T_SOURCES})
        set_source_files_properties(${T_SOURCES} TARGET_DIRECTORY ${group} PROPERTIES COMPILE_OPTIONS "${group_include}")
        target_link_libraries(${group} PRIVATE ${T_LIBS})
        # `cmake --build build --target <name>` builds the test, as before.
        add_custom_target(${name})
        add_dependencies(${name} ${group})
        set(command $<TARGET_FILE:${group}> ${key})
    else()
        vesk_test_executable(${name} ${T_SOURCES})
        target_link_libraries(${name} PRIVATE ${T_LIBS})
        set(command $<TARGET_FILE:${name}>)
    endif()
    if(T_KEYRING)
        set(command ${VESK_TEST_SUPPORT_DIR}/with-keyring.sh ${command})
    endif()
    if(T_NETNS)
        set(command ${VESK_TEST_SUPPORT_DIR}/with-netns.sh ${command})
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    set(environment "${VESK_TEST_TIME_ENVIRONMENT};VESK_TEST_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR};VESK_SOURCE_ROOT=${PROJECT_SOURCE_DIR};QT_QPA_PLATFORM=offscreen;QT_QUICK_CONTROLS_STYLE=Basic;VESK_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots;VESK_STANDIN_INFO=${VESK_STANDIN_INFO_FILE}")
    set(command ${VESK_TEST_SUPPORT_DIR}/scratch-env.sh ${command})
    if(NOT runs)
        return()
    endif()
    set(splittable "${key}")
    if(T_PARTS AND NOT key)
        # A main() of the test's own takes "--except=" where it runs its tests through
        # execGroupedTest (support/test_selection.h).
        foreach(source IN LISTS T_SOURCES)
            if(source MATCHES "\\.cpp$")
                file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${source} selecting REGEX "execGroupedTest[ \t]*\\(")
                if(selecting)
                    set(splittable ON)
                endif()
            endif()
        endforeach()
    endif()
    if(T_PARTS AND splittable)
        # What vesk_add_test_part needs to register the parts. A test built on its own (without
        # VESK_GROUP_TESTS) from a QTEST_MAIN runs whole: Qt Test's own main() knows no "--except=".
        set_property(GLOBAL PROPERTY VESK_TEST_${name}_COMMAND "${command}")
        set_property(GLOBAL PROPERTY VESK_TEST_${name}_ENVIRONMENT "${environment}")
        set_property(GLOBAL PROPERTY VESK_TEST_${name}_TIMEOUT ${T_TIMEOUT})
        set_property(GLOBAL PROPERTY VESK_TEST_${name}_STANDIN ${T_STANDIN})
        set_property(GLOBAL PROPERTY VESK_TEST_${name}_COST ${T_COST})
        set_property(GLOBAL PROPERTY VESK_TEST_${name}_CORES ${T_CORES})
        return()
    endif()
    vesk_register_test(${name} "${command}" "${environment}" ${T_TIMEOUT} "${T_STANDIN}" "${T_COST}" "${T_CORES}")
endfunction()

function(vesk_register_test name command environment timeout standin cost cores)
    add_test(NAME ${name} COMMAND ${command})
    vesk_scaled_timeout(${timeout} timeout)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${environment}")
    if(cost)
        set_tests_properties(${name} PROPERTIES COST ${cost})
    endif()
    if(cores)
        # One group of the resource "cores" (scripts/test's resource spec), whose slots are half cores.
        string(REGEX MATCH "^([0-9])(\\.5)?$" _ "${cores}")
        if(CMAKE_MATCH_2)
            math(EXPR halves "${CMAKE_MATCH_1} * 2 + 1")
        else()
            math(EXPR halves "${CMAKE_MATCH_1} * 2")
        endif()
        set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS "cores:${halves}")
    endif()
    if(standin)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED standin)
    endif()
endfunction()

# vesk_add_test_part(<test> <part> <Qt Test arguments...>)
#   Registers the CTest test <test>_<part>: the test declared with PARTS, run with the arguments
#   (test functions, function:data-row, or --except=<function>,... for all the others), with the
#   test's time-out, cost, cores, fixtures and wrappers. Nothing when the test is not in this build or
#   runs whole.
function(vesk_add_test_part test part)
    get_property(command GLOBAL PROPERTY VESK_TEST_${test}_COMMAND)
    if(NOT command)
        return()
    endif()
    get_property(environment GLOBAL PROPERTY VESK_TEST_${test}_ENVIRONMENT)
    get_property(timeout GLOBAL PROPERTY VESK_TEST_${test}_TIMEOUT)
    get_property(standin GLOBAL PROPERTY VESK_TEST_${test}_STANDIN)
    get_property(cost GLOBAL PROPERTY VESK_TEST_${test}_COST)
    get_property(cores GLOBAL PROPERTY VESK_TEST_${test}_CORES)
    vesk_register_test(${test}_${part} "${command};${ARGN}" "${environment}" ${timeout} "${standin}" "${cost}"
        "${cores}")
endfunction()
