# Frames per second of the drawing renderer for a large drawing (needs an X display or Qt's
# offscreen platform with OpenGL).
vc_add_bench(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render/render_bench.cpp LIBS veltocam_render veltocam_platform)
