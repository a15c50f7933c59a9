# vesk_add_test(<name> SOURCES <files...> [LIBS <targets...>] [KEYRING] [STANDIN] [TIMEOUT <s>])
#   Builds a Qt Test executable linked with libApp and the test support library and registers
#   it with CTest, offscreen, with a scratch HOME and runtime folder.
#   KEYRING  runs it inside a private D-Bus session with an unlocked gnome-keyring.
#   STANDIN  needs the stand-in backend; VESK_STANDIN_INFO names the file with its port.
set(VESK_TEST_SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR}/support)
set(VESK_STANDIN_INFO_FILE ${CMAKE_BINARY_DIR}/standin-fixture/standin.json)

function(vesk_add_test name)
    cmake_parse_arguments(T "KEYRING;STANDIN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    qt_add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE VeskTestSupport App Qt6::Test ${T_LIBS})
    vesk_warnings(${name})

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
