# Picking in the contour window: click latency and resident memory after 100 to 2,000 picks on
# plates of holes, one click on a 40,000-arc drawing, and opening drawings of 10,000 and 100,000
# distinct radii against reading them (needs an X display with OpenGL).
vc_add_bench(bench_window_picking SOURCES ${CMAKE_CURRENT_LIST_DIR}/picking/window_picking_bench.cpp
             LIBS veltocam_contour_window veltocam_shell Qt6::Test)
