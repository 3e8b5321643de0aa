# The spell check (F7) of generated NC programs of 1,000 to 1,000,000 lines in the text editor:
# time until the closing message, the longest the window did not answer, peak memory. Figures in
# the header of editor_spell_bench.cpp.
vc_add_bench(bench_editor_spell SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor_spell_bench.cpp
  LIBS veltocam_editor veltocam_shell Qt6::Widgets)
