# Large jobs: chain following on drawings of closed arc chains, a picture frame with many
# selections, and the levels tree after a pick.
vc_add_bench(bench_chain_picking SOURCES ${CMAKE_CURRENT_LIST_DIR}/picking/chain_picking_bench.cpp
             LIBS veltocam_contour_editing)
vc_add_bench(bench_selection_picture SOURCES ${CMAKE_CURRENT_LIST_DIR}/picking/selection_picture_bench.cpp
             LIBS veltocam_render veltocam_platform)
vc_add_bench(bench_levels_tree SOURCES ${CMAKE_CURRENT_LIST_DIR}/picking/levels_tree_bench.cpp
             LIBS veltocam_contour_window)
