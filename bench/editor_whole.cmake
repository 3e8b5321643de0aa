# Ctrl+End, Ctrl+A with Ctrl+C or Delete while a generated NC program of 1,000,000 lines fills the
# text editor window: how long the keys hold the window, the longest it did not answer and until
# the program is wholly in the window. Figures in the header of editor_whole_bench.cpp.
vc_add_bench(bench_editor_whole SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor_whole_bench.cpp
  LIBS veltocam_editor veltocam_shell Qt6::Widgets)
