# Opening a generated NC program of 1,000,000 lines (31 MB) in the text editor: time to the
# first painted lines, time until the whole text is in the window, the longest the window did
# not answer, and the process's peak memory; and the same file read by the editor's document
# alone.
vc_add_bench(bench_editor_open SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor_open_bench.cpp
  LIBS veltocam_editor veltocam_shell Qt6::Widgets)
