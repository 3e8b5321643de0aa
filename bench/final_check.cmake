# Start with and without its last check of every contour written with compensation.
vc_add_bench(bench_final_check SOURCES ${CMAKE_CURRENT_LIST_DIR}/final_check/final_check_bench.cpp
             LIBS veltocam_contour_document)
