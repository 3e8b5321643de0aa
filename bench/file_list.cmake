# Listing, refreshing and sorting a folder of 100,000 files in the file list's model.
vc_add_bench(bench_file_list SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/file_list_bench.cpp LIBS veltocam_filebrowser)
