#!/usr/bin/env bash
# VELTOCAM developer entry point.
#   ./dev.sh run [args...]   build the program (not the tests) and start it (arguments go to the
#                            program; needs a display)
#   ./dev.sh test [ctest args...]  build and run every test (GUI tests under Xvfb), then build
#                            the asan preset and run the tests without windows and the window
#                            tests labelled sanitized_windows under the sanitizers
#   ./dev.sh build           build everything
#   ./dev.sh bench [filter]  build and run the benchmarks
# VELTOCAM_PRESET chooses the CMake preset (ci, dev or asan; default ci).
# VELTOCAM_ASAN=0 skips the sanitizer pass of ./dev.sh test; VELTOCAM_JOBS sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
preset=${VELTOCAM_PRESET:-ci}
jobs=${VELTOCAM_JOBS:-$(nproc)}

log() { printf '== %s\n' "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else log "need root to run: $*"; return 1
  fi
}

ensure_packages() {
  local wanted pkg missing=()
  local -A installed=()
  wanted=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' deps/debian-packages.txt)
  # One query for the whole list; packages dpkg does not know are simply absent from the answer.
  while read -r pkg status; do
    if [ "$status" = installed ]; then installed[$pkg]=1; fi
  done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' $wanted 2>/dev/null || true)
  for pkg in $wanted; do
    [ -n "${installed[$pkg]:-}" ] || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! as_root apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    as_root apt-get update -q
    as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

setup_ccache() {
  if command -v ccache >/dev/null 2>&1; then
    export VELTOCAM_CCACHE=ccache
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    # Paths below the checkout are hashed relative to it, so another clone or worktree of the
    # project reuses the cache.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
    export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
    export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
  else
    export VELTOCAM_CCACHE=
  fi
}

configure() {
  setup_ccache
  # A build folder configured before the presets last changed takes their new settings too.
  if [ ! -f "build/$preset/build.ninja" ] || [ CMakePresets.json -nt "build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset" >/dev/null
  fi
}

# A full test run keeps two build folders and the compiler cache: about 4 GB. A disk with less
# free space fails the build half-way with "No space left on device"; say so first.
warn_low_disk() {
  local free_kb
  free_kb=$(df -Pk "$root" 2>/dev/null | awk 'NR == 2 { print $4 }')
  [ -n "$free_kb" ] || return 0
  if [ "$free_kb" -lt $((4 * 1024 * 1024)) ]; then
    log "only $((free_kb / 1024)) MB free on the disk of $root; a full ./dev.sh test needs about 4 GB"
  fi
}

build() {
  ensure_packages
  configure
  cmake --build --preset "$preset" -j "$jobs" "$@"
}

with_display() {
  export LIBGL_ALWAYS_SOFTWARE=1
  if [ -n "${DISPLAY:-}" ] && [ "${VELTOCAM_OWN_XVFB:-1}" = 0 ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX" "$@"
  fi
}

usage() {
  sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"
}

has_display() {
  [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}

# The print set-up's test prints to a CUPS-PDF queue: cupsd is started when it is not running and
# a queue "PDF" is added when there is no CUPS-PDF queue. Quiet, and it never fails the run:
# without CUPS that test skips and says why.
cups_running() {
  [[ "$(lpstat -r 2>/dev/null)" == *"scheduler is running"* ]]
}
start_print_queue() {
  command -v cupsd >/dev/null 2>&1 && command -v lpadmin >/dev/null 2>&1 || return 0
  if ! cups_running; then
    as_root cupsd >/dev/null 2>&1 || return 0
    local i
    for i in $(seq 1 50); do
      cups_running && break
      sleep 0.1
    done
  fi
  if [[ "$(lpstat -v 2>/dev/null)" != *"cups-pdf:/"* ]]; then
    local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    [ -f "$ppd" ] || return 0
    as_root lpadmin -p PDF -E -v cups-pdf:/ -P "$ppd" >/dev/null 2>&1 || true
  fi
  return 0
}

# Each pass of ./dev.sh test leaves ctest's JUnit report in its build folder; at the end the five
# slowest tests of every pass that ran are printed with their share of their time limit (the
# tests' TIMEOUT, read from ctest's own listing), and behind them any other test that took half
# its limit or more; last the tests that ran a second time because the leak checker's tracer died
# (the sanitizer pass's report holds their retry as a test suite of its own).
junit_report() { printf '%s/build/%s/Testing/junit.xml' "$root" "$1"; }
passes_run=()

slowest_tests() {
  local p report times retried
  for p in "${passes_run[@]}"; do
    report=$(junit_report "$p")
    [ -f "$report" ] || continue
    log "slowest tests of the $p pass"
    # each line: the share of the limit in per cent (-1 without a limit), a tab, the line shown
    times=$(awk '
      FNR == NR {
        # ctest --show-only=json-v1: a test'"'"'s "name", then its properties, TIMEOUT among them
        if ($0 ~ /"name" : "/) {
          n = $0; sub(/.*"name" : "/, "", n); sub(/".*/, "", n)
          if (n == "TIMEOUT") want = 1; else if (n !~ /^[A-Z_]+$/) { test = n; want = 0 }
        } else if (want && $0 ~ /"value" :/) {
          v = $0; sub(/.*"value" : /, "", v); sub(/[^0-9.].*/, "", v); limit[test] = v; want = 0
        }
        next
      }
      /<testcase / {
        n = $0; sub(/.*<testcase name="/, "", n); sub(/".*/, "", n)
        t = $0; sub(/.* time="/, "", t); sub(/".*/, "", t)
        if (limit[n] > 0)
          printf "%d\t%8.1f s of %4d s (%3d%%)  %s\n", 100 * t / limit[n], t, limit[n], 100 * t / limit[n], n
        else
          printf "-1\t%8.1f s                 %s\n", t, n
      }' <(ctest --test-dir "build/$p" --show-only=json-v1 2>/dev/null) "$report" | sort -t $'\t' -k2 -rn)
    cut -f2- <<<"$times" | head -n 5 >&2
    tail -n +6 <<<"$times" | awk -F '\t' '$1 >= 50 { print $2 "  (half its limit or more)" }' >&2
    retried=$(awk '
      /<testsuite name="/ { again = index($0, "retried after the leak checker") > 0 }
      again && /<testcase name="/ { n = $0; sub(/.*<testcase name="/, "", n); sub(/".*/, "", n); printf " %s", n }' "$report")
    [ -z "$retried" ] || log "$p pass: retried after the leak checker's tracer died:$retried"
  done
}

run_tests() {
  rm -f "$(junit_report "$preset")"
  passes_run+=("$preset")
  with_display ctest --test-dir "build/$preset" -j "$jobs" --output-on-failure --timeout 900 \
    --output-junit "$(junit_report "$preset")" "$@"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
  build)
    build ;;
  test)
    warn_low_disk
    build
    start_print_queue || true
    trap slowest_tests EXIT
    run_tests "$@"
    # The sanitizer pass also parses every library file on its own (syntax only, no
    # precompiled headers), so a missing include fails here and not only on a developer's
    # machine; it builds and runs the tests without windows and, under Xvfb, the few window
    # tests chosen for it (label sanitized_windows), which open and tear down every kind of
    # work window.
    if [ "$preset" != asan ] && [ "${VELTOCAM_ASAN:-1}" != 0 ]; then
      preset=asan
      log "sanitizer pass: preset asan, tests without windows and the sanitized window tests"
      build
      rm -f "$(junit_report "$preset")"
      passes_run+=("$preset")
      # Each test runs once. The leak checker's own tracer, which stops every thread to look at
      # its stack, now and then dies of a signal under load ("Tracer caught signal 11") after all
      # test cases passed: only a test that failed of that alone runs once more, and the pass
      # names it at its end; a sanitizer's report fails the pass at once.
      with_display python3 cmake/sanitizer_ctest.py --junit "$(junit_report "$preset")" -- \
        --test-dir "build/$preset" -j "$jobs" --output-on-failure --timeout 900 -LE gui "$@"
    fi ;;
  run)
    if ! has_display; then
      log "no display (DISPLAY is not set): VELTOCAM needs a graphical session to run"
      exit 1
    fi
    # Only the program and what it loads at run time (the nesting library, the help pages,
    # templates and examples beside it); the tests and benchmarks wait for ./dev.sh build or test.
    build --target veltocam
    exec "build/$preset/bin/veltocam" "$@" ;;
  bench)
    build
    for b in "build/$preset"/bench/bench_*; do
      [ -x "$b" ] || continue
      log "$(basename "$b")"
      "$b" ${1:+--benchmark_filter="$1"}
    done ;;
  ""|help|-h|--help)
    usage ;;
  *)
    log "unknown command: $cmd"
    usage >&2
    exit 2 ;;
esac
