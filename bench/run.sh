#!/usr/bin/env bash
# Builds and runs the benchmarks and prints their figures. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/configure.sh > /dev/null
cmake --build build -j "$(nproc)" --target ui_bench ui_tick_bench ui_cpu_bench qorx_simulator ui_programgraph_bench link_bench \
    list_program_bench settingfiles_bench measure_database_bench > /dev/null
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
# The whole program's processor time over 60 s, connected to a simulated ZJW that runs as its own process.
"$bench/qorx_simulator" ZJW 0 > "$work/simulator.txt" &
simulator=$!
until grep -q "TCP 127.0.0.1:" "$work/simulator.txt"; do sleep 0.1; done
port=$(sed -n 's/.*TCP 127.0.0.1:\([0-9]*\).*/\1/p' "$work/simulator.txt")
mkdir "$work/program"
(cd "$work/program" && ODBCINI="$work/program/odbc.ini" xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb "$bench/ui_cpu_bench" "$port") || true
kill "$simulator"
wait "$simulator" || true
"$bench/link_bench"
"$bench/list_program_bench"
"$bench/settingfiles_bench"
# The database's data source in the scratch folder, never in the user's ~/.odbc.ini.
printf '[SQLite3]\nDriver=libsqlite3odbc.so\n' > "$work/odbcinst.ini"
ODBCSYSINI="$work" ODBCINI="$work/odbc.ini" "$bench/measure_database_bench"
