vc_add_bench(bench_pocket SOURCES ${CMAKE_CURRENT_LIST_DIR}/pocket/pocket_bench.cpp LIBS veltocam_toolpath)
