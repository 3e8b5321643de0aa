# "Seitenvorschau" of a generated NC program of 1,000,000 lines in the text editor: time to the
# first page shown, until every page is made, the longest the window did not answer; and the
# pages made without a window. Figures in the header of editor_preview_bench.cpp.
vc_add_bench(bench_editor_preview SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor_preview_bench.cpp
  LIBS veltocam_editor veltocam_shell Qt6::Widgets Qt6::PrintSupport)
