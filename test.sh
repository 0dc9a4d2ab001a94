#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the format check, the full build, then every
# test again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-packages.sh
jobs=$(nproc)
# build/ is configured as run.sh and bench/run.sh configure it, so that each reuses what the others built.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORX_WERROR=ON
cmake --build build -j "$jobs"
# The sanitizer build needs no benchmarks, and no debug information: the reports name file and line.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DQORX_SANITIZE=ON -DQORX_WERROR=ON \
  -DQORX_BENCHMARKS=OFF
cmake --build build-sanitize -j "$jobs"
status=0
# One house format: every tracked C++ file as .clang-format lays it out.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror || status=1
(cd build && ctest --output-on-failure -j "$jobs") || status=1
(cd build-sanitize && ctest --output-on-failure -j "$jobs") || status=1
exit $status
