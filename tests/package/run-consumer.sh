#!/bin/sh
# Installs the built project into a fresh prefix, then configures, builds
# and runs a small project that finds the package there. Skipped (status 77)
# only when cmake is missing.
#
#   run-consumer.sh <cmake> <build dir> <work dir> <generator> <c++ compiler>
#                   <consumer project> <model file>
set -eu
cmake=$1 build=$2 work=$3 generator=$4 cxx=$5 consumer=$6 model=$7

if [ ! -x "$cmake" ]; then
  cmake=$(command -v cmake) || { echo "cmake is missing: skipped"; exit 77; }
fi

# Shows a step's output only when it fails.
step() {
  log=$work/step.log
  "$@" >"$log" 2>&1 || { cat "$log"; echo "failed: $*"; exit 1; }
}

rm -rf "$work"
mkdir -p "$work"
step "$cmake" --install "$build" --prefix "$work/prefix"
step "$cmake" -S "$consumer" -B "$work/build" -G "$generator" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$work/prefix"
step "$cmake" --build "$work/build"
"$work/build/consumer" "$model" "$work/written.kel"
rm -rf "$work"
