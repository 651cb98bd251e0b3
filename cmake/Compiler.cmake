set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

include_directories(${PROJECT_SOURCE_DIR})
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

# A switch over an option list names every option, so that an appended one fails to build until each place has it.
add_compile_options(-Wswitch-enum)

# GCC 12 reports overlaps that cannot happen inside std::string's operator+.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# A whole file of factory sounds is checked as one constant expression.
add_compile_options($<$<CXX_COMPILER_ID:Clang>:-fconstexpr-steps=20000000>)

# Arithmetic stays as written, so that equal inputs give equal sounds on every processor.
add_compile_options(-ffp-contract=off -fno-math-errno)

set(VELTRINOX_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
if(VELTRINOX_SANITIZE)
    add_compile_options(-fsanitize=${VELTRINOX_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VELTRINOX_SANITIZE})
    # Instrumented code makes GCC's flow analysis see faults that the plain build shows are not there.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endif()

# Paths are hashed relative to the checkout, so that all checkouts on a machine share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()
