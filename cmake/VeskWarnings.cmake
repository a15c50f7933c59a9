# Warnings for our own targets. Qt and QCoro headers are included as system headers,
# so only our code is held to these.
function(vesk_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(VESK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
option(VESK_WERROR "Treat warnings in our code as errors" OFF)
