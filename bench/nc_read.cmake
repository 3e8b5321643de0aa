# Interpreting a generated NC program of 1,000,000 lines into the CNC picture.
vc_add_bench(bench_nc_read SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/nc_read_bench.cpp LIBS veltocam_nc)
