# The project's compile settings, carried by two INTERFACE targets instead of global flags.
#   fwr_warnings          the warnings, by compiler; every target links it.
#   fwr_compile_settings  the warnings and Qt's strict string and connect rules; the program's
#                         own code (libraries and programs) links it. Tests and benchmarks keep
#                         Qt's plain string literals for brevity.
add_library(fwr_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(fwr_warnings INTERFACE -Wall -Wextra)
elseif(MSVC)
    target_compile_options(fwr_warnings INTERFACE /W4)
endif()

add_library(fwr_compile_settings INTERFACE)
target_link_libraries(fwr_compile_settings INTERFACE fwr_warnings)
target_compile_definitions(fwr_compile_settings INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
)

# fwr_apply_compile_settings(<setting target> <targets...>)
function(fwr_apply_compile_settings settings)
    foreach(target IN LISTS ARGN)
        if(TARGET ${target})
            target_link_libraries(${target} PRIVATE ${settings})
        endif()
    endforeach()
endfunction()

# Sanitizers are a kind of build, not a setting of the code: they apply to everything built.
if(FADEWRIGHT_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        message(FATAL_ERROR "FADEWRIGHT_SANITIZE needs GCC or Clang")
    endif()
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()
