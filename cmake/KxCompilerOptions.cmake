# Warnings and sanitizers shared by every target of the project.

add_library(kx_compiler_options INTERFACE)
target_compile_options(kx_compiler_options INTERFACE -Wall -Wextra)
target_compile_definitions(kx_compiler_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)

if(KX_SANITIZE)
    # vptr checks misfire across Qt's shared libraries; everything else aborts on
    # the first report so that a sanitizer finding fails the test that hit it.
    set(kx_sanitize_flags
        -fsanitize=address,undefined
        -fno-sanitize=vptr
        -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    target_compile_options(kx_compiler_options INTERFACE ${kx_sanitize_flags})
    target_link_options(kx_compiler_options INTERFACE ${kx_sanitize_flags})
    # Every test program links the whole static stack with its debug
    # information; compressing it at link time keeps a test build a quarter
    # smaller on disk, and debuggers and symbolizers read it as it is.
    target_link_options(kx_compiler_options INTERFACE LINKER:--compress-debug-sections=zlib)
endif()

# kx_test_debug_options()
# In the sanitizer build, the programs of the folder that calls this (the
# tests, the fuzz replays) keep only line tables of their own code: their
# reports and backtraces still name file and line, the libraries they test
# keep full debug information, and the build's largest share of objects
# compiles about a tenth faster, and links faster too.
macro(kx_test_debug_options)
    if(KX_SANITIZE)
        add_compile_options(-g1)
    endif()
endmacro()

# kx_qml_module_options(<module target>)
# The sanitizer build compiles a QML module's documents to byte code only.
# The C++ that the cache compiler otherwise writes for their bindings makes
# the generated files take half as long again to compile, and the sanitizers
# check nothing of ours in it. Every other build (the program that ships, the
# benchmarks) keeps it.
function(kx_qml_module_options target)
    if(KX_SANITIZE)
        set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    endif()
endfunction()

if(KX_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "KX_BUILD_FUZZERS needs clang (for example CXX=clang++-14); see fuzz/ in the README")
    endif()
    # Coverage feedback for libFuzzer in all of our code; the fuzz programs
    # link the fuzzer runtime themselves.
    target_compile_options(kx_compiler_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# kx_add_library(<name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A static library named after its folder, exporting the folder as include path.
function(kx_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${name}
        PUBLIC ${ARG_PUBLIC_LIBS}
        PRIVATE kx_compiler_options ${ARG_PRIVATE_LIBS})
endfunction()
