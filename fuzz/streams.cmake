# The libFuzzer target over record reading and transfer (clang only).
#
# For coverage inside the library, build the whole tree instrumented, e.g.
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVGP_BUILD_FUZZ=ON -DVGP_ASAN=ON \
#     -DVGP_BUILD_APP=OFF -DVGP_BUILD_TESTS=OFF -DVGP_BUILD_BENCH=OFF \
#     -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link -fno-sanitize-recover=undefined"
#   build-fuzz/fuzz/record_reading_fuzz -max_total_time=60
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_executable(record_reading_fuzz ${CMAKE_CURRENT_LIST_DIR}/record_reading_fuzz.cpp)
  target_compile_options(record_reading_fuzz PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
  target_link_options(record_reading_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(record_reading_fuzz PRIVATE vgpcore)
endif()
