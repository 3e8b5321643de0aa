# A paste of 5 MB into a generated NC program of 1,000,000 lines in the text editor, while the
# program still fills the window and after: the longest the window did not answer, and until the
# pasted text is in the document and wholly in the window. Figures in the header of
# editor_paste_bench.cpp.
vc_add_bench(bench_editor_paste SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor_paste_bench.cpp
  LIBS veltocam_editor veltocam_shell Qt6::Widgets)
