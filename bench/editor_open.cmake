# Opening generated NC programs of 1,000,000 and 3,000,000 lines in the text editor: time to the
# first answered key and the first painted lines, time until the whole text is in the window,
# the longest the window did not answer, the program's CPU per typed key, Ctrl+End, memory;
# and the same files read by the editor's document alone. Figures in the header of
# editor_open_bench.cpp.
vc_add_bench(bench_editor_open SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor_open_bench.cpp
  LIBS veltocam_editor veltocam_shell Qt6::Widgets)
