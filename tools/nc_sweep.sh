#!/usr/bin/env bash
# The NC sweep: drawn shapes through "Start" with every selection option, each program read back by
# LinuxCNC's rs274 and measured against every picked contour, the remedies of Start's warnings
# applied. Not part of the tests; see tools/README.md.
#
#   tools/nc_sweep.sh [BUILD-DIR] [--out DIR] [--jobs N] [--quick] [--only NAME] [--selftest]
#
# BUILD-DIR defaults to build/ci of this checkout; the drawing templates come from the source tree
# of that build. The interpreter comes from Debian's linuxcnc-uspace, downloaded once with
# apt-get download and unpacked with dpkg -x into the cache folder (VELTOCAM_NC_SWEEP_CACHE,
# default ~/.cache/veltocam-nc-sweep), never installed. Results go to --out (default
# BUILD-DIR/nc-sweep): summary.txt (the tables), cases.tsv, remedies.tsv and details/ with every
# case that is not clean.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$here/../build/ci
if [ $# -gt 0 ] && [[ "$1" != --* ]]; then
  build=$1
  shift
fi
build=$(cd "$build" && pwd)
log() { printf '== %s\n' "$*" >&2; }

[ -f "$build/CMakeCache.txt" ] || { log "$build is not a configured build folder"; exit 2; }
src=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
log "build $build (source $src)"
if ! cmake --build "$build" --target nc_sweep_driver nc_sweep_oracle -j "${VELTOCAM_JOBS:-3}" >"$build/nc_sweep_build.log" 2>&1; then
  tail -20 "$build/nc_sweep_build.log" >&2
  log "could not build nc_sweep_driver and nc_sweep_oracle in $build (does its source have tools/nc_sweep?)"
  exit 2
fi

cache=${VELTOCAM_NC_SWEEP_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veltocam-nc-sweep}
if [ ! -x "$cache/root/usr/bin/rs274" ]; then
  log "fetching rs274 (linuxcnc-uspace) into $cache"
  mkdir -p "$cache/debs"
  # rs274 needs the interpreter package and the Boost.Python library it links; the rest of
  # their dependencies are on every Debian 12 machine with Python 3
  if ! (cd "$cache/debs" && apt-get download linuxcnc-uspace libboost-python1.74.0 >/dev/null 2>&1); then
    apt-get update -q >/dev/null 2>&1 || true
    (cd "$cache/debs" && apt-get download linuxcnc-uspace libboost-python1.74.0 >/dev/null)
  fi
  for deb in "$cache"/debs/*.deb; do dpkg -x "$deb" "$cache/root"; done
fi

out=$build/nc-sweep
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
exec python3 "$here/nc_sweep/nc_sweep.py" --driver "$build/bin/nc_sweep_driver" --oracle "$build/bin/nc_sweep_oracle" \
  --rs274-root "$cache/root" --program-cache "$cache/programs" --vorlagen "$src/resources/vorlagen" --out "$out" --jobs "${VELTOCAM_JOBS:-3}" ${args[@]+"${args[@]}"}
