# Sorting 10,000 holes into rows (random and grid, with Y tolerance rows), a whole drilling run and
# reading its program back into the program picture.
vc_add_bench(bench_hole_sort SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/hole_sort_bench.cpp LIBS veltocam_drill)
