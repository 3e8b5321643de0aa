#!/bin/sh
# Compiler launcher for the syntax-only include check: runs the compile command it is given
# and then leaves an empty file where the command names its object file (-o), which a
# syntax-only compile does not write.
out=
prev=
for arg in "$@"; do
  if [ "$prev" = -o ]; then out=$arg; fi
  prev=$arg
done
"$@" || exit $?
if [ -n "$out" ]; then : > "$out"; fi
