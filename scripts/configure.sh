#!/usr/bin/env bash
# Configures a build folder. Without arguments: build/, as run.sh, test.sh, bench/run.sh and the screenshots
# share it, so that none of them rebuilds what another built.
#   scripts/configure.sh                     build/, the program as the operator runs it, with the tests
#   scripts/configure.sh FOLDER OPTIONS...   another folder with its own cmake options
set -euo pipefail
cd "$(dirname "$0")/.."
# Ninja keeps every core busy to the end of a build where make's recursion left them idle. A folder made
# by another generator keeps its own (cmake takes the generator from the folder).
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then
  export CMAKE_GENERATOR=Ninja
fi
if [ $# -eq 0 ]; then
  set -- build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORX_WERROR=ON
fi
folder=$1
shift
exec cmake -S . -B "$folder" "$@"
