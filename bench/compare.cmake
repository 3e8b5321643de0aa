# Comparing two NC programs of 100,000 lines with 1 % changed lines: our engine against
# GNU diff --minimal on the same files.
vc_add_bench(bench_compare SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/compare_bench.cpp LIBS veltocam_compare_document)
