# Reading a generated DXF drawing of about 50 MB (made at run time, never checked in).
vc_add_bench(bench_dxf_read SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dxf_read_bench.cpp LIBS veltocam_drawing)
# The reader side by side with dxflib (libdxflib-dev) on generated drawings and librecad-data.
vc_add_bench(bench_dxf_vergleich SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dxf_vergleich_bench.cpp LIBS veltocam_drawing)
find_path(DXFLIB_INCLUDE_DIR dl_dxf.h PATH_SUFFIXES dxflib)
find_library(DXFLIB_LIBRARY dxflib)
if(DXFLIB_INCLUDE_DIR AND DXFLIB_LIBRARY)
  target_include_directories(bench_dxf_vergleich SYSTEM PRIVATE ${DXFLIB_INCLUDE_DIR})
  target_link_libraries(bench_dxf_vergleich PRIVATE ${DXFLIB_LIBRARY})
  target_compile_definitions(bench_dxf_vergleich PRIVATE VELTOCAM_MIT_DXFLIB)
else()
  message(STATUS "dxflib not found: bench_dxf_vergleich runs without its peer")
endif()
