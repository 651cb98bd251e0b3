find_package(Threads REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(Toolkit REQUIRED IMPORTED_TARGET gtk+-3.0 pangocairo fontconfig)
pkg_check_modules(Devices REQUIRED IMPORTED_TARGET rtaudio rtmidi jack)
pkg_check_modules(Sndfile REQUIRED IMPORTED_TARGET sndfile)

# Debian has no package of the MP3 decoder, so its one header is taken from npm into the build folder. When that fails
# the script's one line says why.
set(minimp3_folder ${PROJECT_SOURCE_DIR}/build/minimp3)
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-minimp3 ${minimp3_folder}
    RESULT_VARIABLE minimp3_failed ERROR_VARIABLE minimp3_error ERROR_STRIP_TRAILING_WHITESPACE)
if(minimp3_failed)
    if(NOT minimp3_error)
        set(minimp3_error "scripts/fetch-minimp3 failed: ${minimp3_failed}")
    endif()
    message(FATAL_ERROR " ${minimp3_error}") # indented, so that CMake prints it as one line
endif()
add_library(minimp3 INTERFACE)
target_include_directories(minimp3 SYSTEM INTERFACE ${minimp3_folder})
