# How our targets are compiled and linked: the linker, unity builds, precompiled headers, the
# compiler cache and the sanitizer build. Included once from the top-level CMakeLists.txt.
#   vesk_build_options(<library>)   a library of the app: unity batches, precompiled headers, sanitizer selection
#   vesk_test_build_options(<test> [REUSE_FROM <donor>] [UNITY])   a test executable or test library
#   vesk_unity(<target>)   compile a target's sources in unity batches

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

# A Debug build carries line tables and function names (-g1): what a backtrace, a failing test's
# stack or a sanitizer report needs. Full debug information (variables and types) made each
# compilation about a seventh slower and the objects and links larger; turn it on in a tree of
# your own for stepping through with a debugger.
option(VESK_FULL_DEBUG_INFO "Debug builds with full debug information, not only line tables" OFF)
if(NOT VESK_FULL_DEBUG_INFO)
    add_compile_options($<$<AND:$<CONFIG:Debug>,$<COMPILE_LANGUAGE:CXX>>:-g1>)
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

# ---- Unity builds ----------------------------------------------------------------------------
# Each target compiles its sources in batches: one compilation unit includes several .cpp files,
# so the Qt, QCoro and standard headers they share are parsed once per batch instead of once per
# file. Files of one batch share one scope: two of them must not define the same name in an
# anonymous namespace or as a static function, nor rely on a using-directive the other lacks
# (docs/architecture.md, "Unity builds"). A file that cannot share a batch is compiled on its own:
# list it in VESK_NOT_UNITY_SOURCES (app/CMakeLists.txt) or give it SKIP_UNITY_BUILD_INCLUSION.
#
# The batches are written here rather than by CMake's UNITY_BUILD, whose batch files include each
# source by its absolute path: every clone would then compile different text and miss the shared
# compiler cache. Ours include by a path relative to the batch file (a build tree inside the
# source tree, as scripts/test makes, gives the same text in every clone). Of the generated
# sources only the QML byte code is batched (below).
option(VESK_UNITY_BUILD "Compile each target's sources in unity batches" ON)
set(VESK_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch (VESK_UNITY_BUILD)")
# A target may set its own size (the target property VESK_UNITY_BATCH_SIZE, as the test executables
# do); its batches are then evened out: 21 sources in batches of at most 16 make two of 11 and 10,
# not one of 16 and one of 5 that pays the whole parsing of the headers for five files.

# vesk_unity(<target>)
#   Compiles <target>'s sources in batches of VESK_UNITY_BATCH_SIZE. The batches are made at the
#   end of the configuration, so sources added to the target later are batched too. A source with
#   COMPILE_OPTIONS of its own shares a batch only with sources of the same options, and the
#   batch is compiled with them; one with other per-source settings is compiled on its own.
function(vesk_unity target)
    if(NOT VESK_UNITY_BUILD)
        return()
    endif()
    get_target_property(deferred ${target} VESK_UNITY)
    if(deferred)
        return()
    endif()
    set_target_properties(${target} PROPERTIES VESK_UNITY ON)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL vesk_write_unity_batches [[${target}]])")
    # g++ takes every .cpp a batch includes for a header, and warns of each coroutine frame that
    # holds a type of the file's anonymous namespace as it would of such a type in a header.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# The QML byte code qmlcachegen writes, one .cpp per QML file, each in a namespace of its own:
# safe to batch, and each pays the parsing of Qt's private QML header, so in batches of four times
# the size. Other generated sources (moc collections, type registrations, resources) stay apart.
set(VESK_UNITY_GENERATED_QML "/\\.rcc/qmlcache/.*_(qml|js|mjs)\\.cpp$")

function(vesk_write_unity_batches target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(batch_dir ${binary_dir}/${target}_unity)
    get_target_property(own_size ${target} VESK_UNITY_BATCH_SIZE)
    set(own)
    set(qml)
    # Sources with options of their own (the instrumented ones of a sanitizer tree) are batched
    # with the sources that have the same options, and the batch gets those options; so are
    # sources of one VESK_UNITY_GROUP (a source property).
    set(option_groups)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
        set(take TRUE)
        foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
            get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
            if(value)
                set(take FALSE)
            endif()
        endforeach()
        get_source_file_property(options ${path} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
        get_source_file_property(unity_group ${path} TARGET_DIRECTORY ${target} VESK_UNITY_GROUP)
        get_source_file_property(generated ${path} TARGET_DIRECTORY ${target} GENERATED)
        if(NOT options)
            set(options)
        endif()
        if(NOT unity_group)
            set(unity_group)
        endif()
        if(NOT take)
            continue()
        elseif(options OR unity_group)
            string(MD5 group "${unity_group}|${options}")
            if(NOT group IN_LIST option_groups)
                list(APPEND option_groups ${group})
                set(options_${group} "${options}")
                set(group_${group})
            endif()
            list(APPEND group_${group} ${path})
        elseif(NOT generated)
            list(APPEND own ${path})
        elseif(path MATCHES "${VESK_UNITY_GENERATED_QML}")
            list(APPEND qml ${path})
        endif()
    endforeach()
    math(EXPR qml_batch_size "${VESK_UNITY_BATCH_SIZE} * 4")
    set(batches)
    set(group_index 0)
    foreach(kind IN ITEMS own qml ${option_groups})
        set(batch_options)
        if(kind STREQUAL "own")
            set(size ${VESK_UNITY_BATCH_SIZE})
            set(prefix unity_)
        elseif(kind STREQUAL "qml")
            set(size ${qml_batch_size})
            set(prefix unity_qml_)
        else()
            set(size ${VESK_UNITY_BATCH_SIZE})
            set(prefix unity_opt${group_index}_)
            math(EXPR group_index "${group_index} + 1")
            set(batch_options "${options_${kind}}")
            set(kind group_${kind})
        endif()
        if(own_size AND NOT prefix STREQUAL "unity_qml_")
            # The target's own size, the batches evened out.
            list(LENGTH ${kind} total)
            if(total GREATER 0)
                math(EXPR count_of_batches "(${total} + ${own_size} - 1) / ${own_size}")
                math(EXPR size "(${total} + ${count_of_batches} - 1) / ${count_of_batches}")
            endif()
        endif()
        set(content "")
        set(count 0)
        set(index 0)
        list(LENGTH ${kind} remaining)
        foreach(path IN LISTS ${kind})
            math(EXPR remaining "${remaining} - 1")
            cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${batch_dir} OUTPUT_VARIABLE relative)
            string(APPEND content "#include \"${relative}\"\n")
            set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
            math(EXPR count "${count} + 1")
            if(count GREATER_EQUAL size OR remaining EQUAL 0)
                set(batch ${batch_dir}/${prefix}${index}.cpp)
                file(CONFIGURE OUTPUT ${batch} CONTENT
                    "// Generated by cmake/VeskBuild.cmake (vesk_unity): do not edit.\n${content}" @ONLY)
                list(APPEND batches ${batch})
                if(batch_options)
                    set_source_files_properties(${batch} TARGET_DIRECTORY ${target} PROPERTIES
                        COMPILE_OPTIONS "${batch_options}" SKIP_PRECOMPILE_HEADERS ON)
                endif()
                math(EXPR index "${index} + 1")
                set(content "")
                set(count 0)
            endif()
        endforeach()
    endforeach()
    if(batches)
        target_sources(${target} PRIVATE ${batches})
    endif()
endfunction()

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
# instruments the code its tests are for: the app's sources that match VESK_SANITIZED_SOURCES
# (the host's native plugins among them), in unity batches of their own (a batch holds sources of
# one set of options), the test support and the fuzz targets. The rest (QML byte code, moc output,
# pages, widgets, the host, the tests themselves) is compiled in batches as in the normal tree.
# Undefined behaviour ends the program (-fno-sanitize-recover), so a test that meets it fails
# instead of printing and passing; line tables (-g1) are all the reports need.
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
#   For a library of the app: its unity batches, its precompiled header, and in a sanitizer tree
#   the instrumentation of its sources that match VESK_SANITIZED_SOURCES. Call it once all sources
#   are added.
function(vesk_build_options target)
    vesk_unity(${target})
    vesk_precompile(${target})
    if(VESK_QML_BYTECODE_ONLY)
        set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
        cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
        if(NOT relative MATCHES "${VESK_SANITIZED_SOURCES}")
            continue()
        endif()
        # Batched apart in both trees, so that the other batches are the same files in both
        # and the sanitizer tree finds them in the compiler cache.
        set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES VESK_UNITY_GROUP sanitized)
        if(VESK_SANITIZE)
            # Instrumented objects cannot use a header precompiled without the sanitizers.
            set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES
                COMPILE_OPTIONS "${VESK_SANITIZER_FLAGS}" SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()

# vesk_test_build_options(<target> [REUSE_FROM <donor>] [UNITY] [INSTRUMENTED])
#   For a test executable (REUSE_FROM the test support library's precompiled header) or the test
#   support library itself: the tests' precompiled header, unity batches with UNITY, and in a
#   sanitizer tree with INSTRUMENTED the whole target instrumented. The test executables are not:
#   the sanitizers are there for the app's code, which is instrumented in its own libraries
#   whoever calls it (and allocations are checked everywhere); compiled as in the normal tree,
#   the tests' objects are hits on the normal tree's in the compiler cache, where instrumented
#   they cost the sanitizer tree half of its build.
function(vesk_test_build_options target)
    cmake_parse_arguments(P "UNITY;INSTRUMENTED" "REUSE_FROM" "" ${ARGN})
    if(P_UNITY)
        vesk_unity(${target})
    endif()
    if(P_REUSE_FROM)
        vesk_precompile(${target} REUSE_FROM ${P_REUSE_FROM})
    else()
        vesk_precompile(${target} TESTS)
    endif()
    if(VESK_SANITIZE AND P_INSTRUMENTED)
        target_compile_options(${target} PRIVATE ${VESK_SANITIZER_FLAGS})
    endif()
endfunction()
