#!/usr/bin/env bash
# Builds and runs the benchmarks and prints their figures. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORX_WERROR=ON > /dev/null
cmake --build build -j "$(nproc)" --target ui_bench ui_tick_bench ui_programgraph_bench link_bench list_program_bench settingfiles_bench > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work" QORX_COM1="$work/no-port"
export QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/ui/screen.json"
bench=$PWD/build
cd "$work"
"$bench/ui_bench" start
# The tick and the program graph on a real X server (Xvfb), as the operator's display draws them.
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$bench/ui_tick_bench"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$bench/ui_programgraph_bench"
"$bench/link_bench"
"$bench/list_program_bench"
"$bench/settingfiles_bench"
