# Nesting benchmark: every job file of bench/data run through the nesting engine with a fixed
# seed; reports parts placed, sheets used, strip length used, utilisation and time per job, and
# checks every layout with the independent layout check of the engine tests.
vc_add_bench(bench_nesting
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/nesting_bench.cpp
          ${PROJECT_SOURCE_DIR}/tests/nesting/component/layout_validator.cpp
  LIBS plazor_engine)
target_include_directories(bench_nesting PRIVATE ${PROJECT_SOURCE_DIR}/tests/nesting/component)
target_compile_definitions(bench_nesting PRIVATE NESTING_BENCH_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
