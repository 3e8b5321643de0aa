# Reading a generated DXF drawing of about 50 MB (made at run time, never checked in).
vc_add_bench(bench_dxf_read SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dxf_read_bench.cpp LIBS veltocam_drawing)
