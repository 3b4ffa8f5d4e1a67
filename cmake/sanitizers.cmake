# Instrumented builds. Each is a build tree of its own (a preset): the
# sanitizers' runtimes do not mix in one program, and ThreadSanitizer runs
# alone.
#   KORVA_SANITIZE  AddressSanitizer + UndefinedBehaviorSanitizer
#   KORVA_TSAN      ThreadSanitizer (the rows formatted on a second thread)
#   KORVA_FUZZ      the libFuzzer targets, with ASan + UBSan (clang only)
if(KORVA_TSAN AND (KORVA_SANITIZE OR KORVA_FUZZ))
  message(FATAL_ERROR "KORVA_TSAN runs alone: configure it in a tree without KORVA_SANITIZE and KORVA_FUZZ")
endif()

if(KORVA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "the fuzz targets need clang and libFuzzer: cmake --preset fuzz "
                        "(clang++-14; tools/setup-packages.sh fuzz installs it)")
  endif()
  # Every floor instrumented for coverage; the fuzz targets alone link the
  # fuzzer's main (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link)
  set(KORVA_SANITIZE ON)
endif()

if(KORVA_SANITIZE)
  # float-cast-overflow is not part of `undefined` in every compiler: a
  # number out of an integer's range (NaN, infinity, 1e300) converted to it.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # Bounds checks in the standard containers, which ASan cannot see inside.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

if(KORVA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
