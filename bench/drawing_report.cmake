# Loading a drawing of many circles of different radii: reading and the drawing report.
vc_add_bench(bench_drawing_report SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/drawing_report_bench.cpp
             LIBS veltocam_contour_editing veltocam_drawing)
