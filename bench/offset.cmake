vc_add_bench(bench_offset SOURCES ${CMAKE_CURRENT_LIST_DIR}/offset/offset_bench.cpp LIBS veltocam_toolpath)
