# Helpers shared by every library, program, test and benchmark of the tree.

set(VELTOCAM_WARNINGS -Wall -Wextra)

function(vc_common_options target)
  target_compile_options(${target} PRIVATE ${VELTOCAM_WARNINGS})
  if(VELTOCAM_SANITIZE)
    # a report ends the process with a failure, so no test passes over a fault
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Precompiled Qt headers for the targets that use Qt; plain C++ targets build without. The
# header is compiled twice for the whole tree, once for libraries (position-independent code)
# and once for programs (position-independent executables), by two small host targets; every
# Qt target reuses the one of its kind. One header per target would cost a Qt parse and some
# 300 MB of disk for each.
function(vc_pch_host host type)
  if(TARGET ${host})
    return()
  endif()
  if(type STREQUAL "EXECUTABLE")
    add_executable(${host} ${PROJECT_SOURCE_DIR}/src/pch/pch_host.cpp)
  else()
    add_library(${host} STATIC ${PROJECT_SOURCE_DIR}/src/pch/pch_host.cpp)
  endif()
  target_link_libraries(${host} PRIVATE Qt6::Widgets)
  set_target_properties(${host} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF UNITY_BUILD OFF)
  vc_common_options(${host})
  target_precompile_headers(${host} PRIVATE ${PROJECT_SOURCE_DIR}/src/pch/pch_qt.h)
endfunction()

function(vc_precompile target uses_qt)
  if(VELTOCAM_PCH AND uses_qt)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(host veltocam_pch_programs)
    else()
      set(host veltocam_pch_libraries)
    endif()
    vc_pch_host(${host} ${type})
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()

# vc_add_library(<name> [QT] [STATIC] SOURCES ... [LIBS ...])
# One library per folder of src/. Headers are included by their path below src/.
# A library is static, or shared with VELTOCAM_SHARED_LIBS (the sanitizer build, whose
# programs would each carry a copy of every library they use: gigabytes of disk in all).
# STATIC keeps it static there too, for a library linked into a self-contained component.
function(vc_add_library name)
  cmake_parse_arguments(ARG "QT;STATIC" "" "SOURCES;LIBS" ${ARGN})
  if(VELTOCAM_SHARED_LIBS AND NOT ARG_STATIC)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  vc_common_options(${name})
  if(NOT ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  endif()
  vc_precompile(${name} ${ARG_QT})
  if(VELTOCAM_INCLUDE_CHECK)
    # after the folder's CMakeLists.txt, so that links and sources added later count too
    # (a deferred call reads its arguments when it runs: the name goes in as text now)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL vc_include_check [[${name}]])")
  endif()
endfunction()

# vc_include_check(<library>)
# Every source file of <library> is compiled on its own, syntax only, by the target
# <library>_includes (part of the default build): a file that leans on an include
# another file of its unity batch brought in fails here. Parsing without code generation
# costs a fraction of a full compile, so the library itself can build in unity batches.
function(vc_include_check name)
  get_target_property(sources ${name} SOURCES)
  get_target_property(source_dir ${name} SOURCE_DIR)
  set(checked)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.(cpp|cxx|cc)$" AND NOT source MATCHES "^${CMAKE_BINARY_DIR}/")
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      list(APPEND checked ${source})
    endif()
  endforeach()
  if(NOT checked)
    return()
  endif()
  set(check ${name}_includes)
  add_library(${check} OBJECT ${checked})
  get_target_property(libs ${name} LINK_LIBRARIES)
  if(libs)
    target_link_libraries(${check} PRIVATE ${libs})
  endif()
  target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
  target_compile_options(${check} PRIVATE ${VELTOCAM_WARNINGS} -fsyntax-only)
  # The compiler writes no object file with -fsyntax-only; the launcher leaves an empty one,
  # so an unchanged file is not checked again at the next build.
  set_target_properties(${check} PROPERTIES
    UNITY_BUILD OFF AUTOMOC OFF AUTORCC OFF AUTOUIC OFF
    CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/syntax_only.sh)
endfunction()

# vc_add_test(<name> [GUI [SANITIZED [SANITIZED_SKIP <pattern>[:<pattern>...]]]] [QT] [SHARDS <n>]
#             SOURCES ... [LIBS ...])
# A GoogleTest executable registered with CTest. Every test process runs with its own
# HOME and XDG folders (see tests/support). GUI tests need an X display: ./dev.sh test
# runs the whole suite under one xvfb-run with Mesa's software renderer. A SANITIZED window
# test also runs in the sanitizer pass (label sanitized_windows there), under Xvfb too, without
# the cases SANITIZED_SKIP names (GoogleTest patterns): long roads that tear down nothing new.
# With SHARDS the program's cases are dealt out (GoogleTest's sharding, case by case in turn) to
# <n> CTest tests <name>_shard1 .. <name>_shard<n>, each with the whole time limit: a program
# whose cases together come near the limit on a busy machine. Every case runs in one of them,
# also one added later. <name>_TESTS holds the CTest names afterwards.
function(vc_add_test name)
  cmake_parse_arguments(ARG "GUI;QT;SANITIZED" "SANITIZED_SKIP;SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(VELTOCAM_SANITIZE)
    # The sanitizer pass runs the tests without windows and the few window tests chosen for
    # it: its test programs build in unity batches, and the other window tests, which it does
    # not run, only when asked for by name.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
    if(ARG_GUI AND NOT ARG_SANITIZED)
      set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endif()
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE veltocam_testsupport_gui ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE veltocam_testsupport ${ARG_LIBS})
  endif()
  vc_common_options(${name})
  if(NOT ARG_QT AND NOT ARG_GUI)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  endif()
  if(ARG_GUI OR ARG_QT)
    vc_precompile(${name} TRUE)
  else()
    vc_precompile(${name} FALSE)
  endif()
  set(args --gtest_brief=1)
  if(VELTOCAM_SANITIZE AND ARG_SANITIZED_SKIP)
    list(APPEND args --gtest_filter=-${ARG_SANITIZED_SKIP})
  endif()
  set(env "VELTOCAM_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(VELTOCAM_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
  endif()
  if(ARG_GUI)
    list(APPEND env "LIBGL_ALWAYS_SOFTWARE=1" "QT_QPA_PLATFORM=xcb")
    # All GUI tests share one X display: its clipboard, focus and active window. Two of them
    # at once take the clipboard or the focus from each other, so they run one after another.
    set(labels gui)
    if(VELTOCAM_SANITIZE AND ARG_SANITIZED)
      set(labels sanitized_windows)
    endif()
    # Window tests run one after another: one that hangs on a dialog must not cost the run
    # ten minutes.
    set(timeout 180)
  else()
    set(timeout 600)
  endif()
  set(tests)
  if(ARG_SHARDS GREATER 1)
    foreach(shard RANGE 1 ${ARG_SHARDS})
      math(EXPR index "${shard} - 1")
      add_test(NAME ${name}_shard${shard} COMMAND ${name} ${args})
      set_tests_properties(${name}_shard${shard} PROPERTIES ENVIRONMENT
        "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
      list(APPEND tests ${name}_shard${shard})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} ${args})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    set(tests ${name})
  endif()
  set_tests_properties(${tests} PROPERTIES TIMEOUT ${timeout})
  if(ARG_GUI)
    set_tests_properties(${tests} PROPERTIES LABELS ${labels} RESOURCE_LOCK x_display)
  endif()
  set(${name}_TESTS ${tests} PARENT_SCOPE)
endfunction()

# Adds every CMakeLists.txt found below <dir> (not <dir> itself), in sorted order, so that
# a new folder of sources needs no edit of a parent file.
function(vc_add_child_folders dir)
  file(GLOB_RECURSE lists RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(sub ${list_file} DIRECTORY)
    add_subdirectory(${dir}/${sub})
  endforeach()
endfunction()

# vc_folder_resources(<out-var> <name> <prefix> [UPPER] [FILES ...] [RENAMED <file> <alias> ...])
# Compiles the files into the Qt resource <name> (init with Q_INIT_RESOURCE(<name>)) under
# <prefix>, each by its file name (upper-cased with UPPER), and the RENAMED files under the
# alias given after each. For resource folders whose files come and go: glob them with
# CONFIGURE_DEPENDS and pass them here. Without files <out-var> is empty and no resource
# exists.
function(vc_folder_resources out name prefix)
  cmake_parse_arguments(ARG "UPPER" "" "FILES;RENAMED" ${ARGN})
  if(NOT ARG_FILES AND NOT ARG_RENAMED)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(qrc "<RCC>\n  <qresource prefix=\"${prefix}\">\n")
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(alias ${file} NAME)
    if(ARG_UPPER)
      string(TOUPPER ${alias} alias)
    endif()
    string(APPEND qrc "    <file alias=\"${alias}\">${file}</file>\n")
  endforeach()
  while(ARG_RENAMED)
    list(POP_FRONT ARG_RENAMED file alias)
    string(APPEND qrc "    <file alias=\"${alias}\">${file}</file>\n")
  endwhile()
  string(APPEND qrc "  </qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc CONTENT "${qrc}")
  qt_add_resources(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
  set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
