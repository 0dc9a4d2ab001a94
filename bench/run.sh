#!/usr/bin/env bash
# Builds and runs the benchmarks and prints their figures. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target ui_bench link_bench settingfiles_bench > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work" QORX_COM1="$work/no-port"
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/ui/screen.json"
bench=$PWD/build
cd "$work"
"$bench/ui_bench" start
"$bench/ui_bench" tick
"$bench/link_bench"
"$bench/settingfiles_bench"
