# How our targets are compiled and linked: the linker, precompiled headers, the compiler cache
# and the sanitizer build. Included once from the top-level CMakeLists.txt.
#   vesk_build_options(<library>)   a library of the app: precompiled headers, sanitizer selection
#   vesk_test_build_options(<test> [REUSE_FROM <donor>])   a test executable or test library

include(CheckLinkerFlag)

# lld links the Debug libApp and the tests several times faster than the default bfd linker.
option(VESK_USE_LLD "Link with lld when the compiler accepts -fuse-ld=lld" ON)
if(VESK_USE_LLD)
    check_linker_flag(CXX -fuse-ld=lld VESK_HAVE_LLD)
    if(VESK_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    else()
        message(STATUS "lld not found: linking with the default linker (Debian package lld)")
    endif()
endif()

# Qt Test adds each test's build and source folders to its compile definitions (for QFINDTESTDATA
# and the working folder of QTEST_MAIN). Absolute paths in definitions make every test object miss
# the compiler cache in another checkout, and a definition that differs per test keeps the tests
# from sharing one precompiled header. Our tests take their folders from the environment
# (tests/support/source_paths.h).
if(TARGET Qt6::Test)
    get_target_property(_vesk_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
    list(FILTER _vesk_test_definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
    set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${_vesk_test_definitions}")
endif()

# ---- Precompiled headers ---------------------------------------------------------------------
# Off by default: with g++ 12 a header of these sets is 150-250 MB, and on our machines (virtual
# ones) the page faults of loading it for every compilation cost more than the parsing it saves;
# ccache must also hash it on every lookup, and g++ does not write it reproducibly, so a rebuilt
# header makes every cached object that used it miss. Worth trying where ccache is not used.
option(VESK_PRECOMPILE_HEADERS "Build and use precompiled headers (see cmake/VeskBuild.cmake)" OFF)
if(VESK_PRECOMPILE_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    # ccache caches a compilation that uses a precompiled header only with pch_defines and
    # time_macros; file_stat_matches spares it hashing the whole header file when its times match.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,file_stat_matches ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# Headers every library source needs and that change only with the system: Qt Core and JSON,
# QML type registration, QCoro and the standard library. Our own headers stay out, so editing one
# of them never rebuilds the precompiled header.
set(VESK_PRECOMPILED_HEADERS
    <algorithm> <chrono> <coroutine> <exception> <functional> <map> <memory> <optional>
    <stdexcept> <utility> <variant> <vector>
    <QDateTime> <QDebug> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject> <QJsonValue> <QList>
    <QMap> <QMetaType> <QObject> <QPointer> <QString> <QStringList> <QUrl> <QVariant> <QVariantMap>
    <QtQml/qqmlregistration.h> <QJSEngine> <QCoro/QCoroTask>)
# The tests' set adds Qt Test and Qt Quick (the page harness).
set(VESK_PRECOMPILED_TEST_HEADERS ${VESK_PRECOMPILED_HEADERS}
    <QTest> <QSignalSpy> <QQmlEngine> <QQmlComponent> <QQuickItem> <QQuickWindow>)

# vesk_precompile(<target> [TESTS] | REUSE_FROM <donor>)
#   With VESK_PRECOMPILE_HEADERS, gives <target> a precompiled header of VESK_PRECOMPILED_HEADERS
#   (TESTS: of VESK_PRECOMPILED_TEST_HEADERS), or lets it use <donor>'s, which saves building one
#   per target. A target reusing another's must define at least the macros the header was built
#   with and use the same options.
function(vesk_precompile target)
    if(NOT VESK_PRECOMPILE_HEADERS)
        return()
    endif()
    cmake_parse_arguments(P "TESTS" "REUSE_FROM" "" ${ARGN})
    if(P_REUSE_FROM)
        target_precompile_headers(${target} REUSE_FROM ${P_REUSE_FROM})
        # A test includes its moc output itself, which leaves the generated mocs_compilation.cpp
        # all but empty: loading the header would cost seconds where compiling it costs nothing.
        get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
        if(NOT autogen_dir)
            get_target_property(binary_dir ${target} BINARY_DIR)
            set(autogen_dir ${binary_dir}/${target}_autogen)
        endif()
        set_source_files_properties(${autogen_dir}/mocs_compilation.cpp
            TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    elseif(P_TESTS)
        target_precompile_headers(${target} PRIVATE ${VESK_PRECOMPILED_TEST_HEADERS})
    else()
        target_precompile_headers(${target} PRIVATE ${VESK_PRECOMPILED_HEADERS})
    endif()
endfunction()

# ---- Sanitizers ------------------------------------------------------------------------------
# A sanitizer tree (VESK_SANITIZE) links everything with AddressSanitizer and UBSan and
# instruments the code its tests are for: the tests, the test support, and the app's sources that
# match VESK_SANITIZED_SOURCES (the host's native plugins among them). The rest (QML compiled to
# C++, moc output, pages, widgets, the host's window) is compiled exactly as in the normal tree,
# so the shared compiler cache serves it and the second tree costs about half the first. Undefined behaviour ends the program
# (-fno-sanitize-recover), so a test that meets it fails instead of printing and passing; line
# tables (-g1) are all the reports need.
option(VESK_SANITIZE "Build a tree for AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
set(VESK_SANITIZED_SOURCES
    "^(app/(core|shared/(models|utils|providers)|features/[^/]+/(domain|data|services|utils))|host/plugins)/"
    CACHE STRING "Regular expression for the app sources (relative to the source root) a VESK_SANITIZE build instruments")
set(VESK_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g1)
if(VESK_SANITIZE)
    add_link_options(-fsanitize=address,undefined)
endif()

# QML compiled to C++ cost an eighth of a cold build and missed the compiler cache in every new
# tree (qmlcachegen's C++ is not reproducible); the pages run the same from byte code, which
# compiles in a fraction of the time.
option(VESK_QML_BYTECODE_ONLY "Compile QML to byte code only, not to C++" ON)

# vesk_build_options(<library>)
#   For a library of the app: its precompiled header, and in a sanitizer tree the instrumentation
#   of its sources that match VESK_SANITIZED_SOURCES. Call it once all sources are added.
function(vesk_build_options target)
    vesk_precompile(${target})
    if(VESK_QML_BYTECODE_ONLY)
        set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    endif()
    if(NOT VESK_SANITIZE)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
        cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
        if(relative MATCHES "${VESK_SANITIZED_SOURCES}")
            # Instrumented objects cannot use a header precompiled without the sanitizers.
            set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES
                COMPILE_OPTIONS "${VESK_SANITIZER_FLAGS}" SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()

# vesk_test_build_options(<target> [REUSE_FROM <donor>])
#   For a test executable (REUSE_FROM the test support library's precompiled header) or the test
#   support library itself: the tests' precompiled header, and in a sanitizer tree the whole target
#   instrumented.
function(vesk_test_build_options target)
    cmake_parse_arguments(P "" "REUSE_FROM" "" ${ARGN})
    if(P_REUSE_FROM)
        vesk_precompile(${target} REUSE_FROM ${P_REUSE_FROM})
    else()
        vesk_precompile(${target} TESTS)
    endif()
    if(VESK_SANITIZE)
        target_compile_options(${target} PRIVATE ${VESK_SANITIZER_FLAGS})
    endif()
endfunction()
