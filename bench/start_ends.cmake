# Start on a pocket with one island whose clearing, computed anew inside Start, used not to end.
vc_add_bench(bench_start_ends SOURCES ${CMAKE_CURRENT_LIST_DIR}/start_ends/start_ends_bench.cpp
             LIBS veltocam_contour_document)
