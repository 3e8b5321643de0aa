# Rasterisation and free-position search of the nesting geometry.
vc_add_bench(bench_nesting_raster
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nesting_raster_bench.cpp
  LIBS plazor_geometry)
