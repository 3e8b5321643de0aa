# A pocket drawn as thousands of very short lines, picked with a tool set at the level: the pick
# and the tool path computed after it.
vc_add_bench(bench_short_lines_tool_path SOURCES ${CMAKE_CURRENT_LIST_DIR}/picking/short_lines_tool_path_bench.cpp
             LIBS veltocam_contour_document)
