# "Alle ersetzen" F1200 -> F1500 over generated NC programs of 1,000,000 and 3,000,000 lines in
# the text editor: time to the count message and until the replaced text is in the window, the
# longest the window did not answer, the one undo step, the program's CPU per typed key after
# it, and the process's peak memory. Figures in the header of editor_replace_bench.cpp.
vc_add_bench(bench_editor_replace SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor_replace_bench.cpp
  LIBS veltocam_editor veltocam_shell Qt6::Widgets)
