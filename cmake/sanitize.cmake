if(MERGEWALL_SANITIZE OR MERGEWALL_FUZZ)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${_san})
  add_link_options(${_san})
  # The standard library's own checks too: an empty optional or a vector index out of
  # range stops the test instead of reading whatever lies there.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
if(MERGEWALL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MERGEWALL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Library code is instrumented for coverage; the fuzzer main is linked only into fuzz targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
