#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the format check, the full build, then every
# test again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-packages.sh
jobs=$(nproc)
./scripts/configure.sh
# The sanitizer build needs no benchmarks, and no debug information: the reports name file and line. It is
# configured, one core's work, while the first build runs.
./scripts/configure.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DQORX_SANITIZE=ON -DQORX_WERROR=ON \
  -DQORX_BENCHMARKS=OFF > build-sanitize.log 2>&1 &
configuring=$!
cmake --build build -j "$jobs"
wait $configuring || { cat build-sanitize.log; exit 1; }
cmake --build build-sanitize -j "$jobs"
status=0
# One house format: every tracked C++ file as .clang-format lays it out.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror || status=1
(cd build && ctest --output-on-failure -j "$jobs") || status=1
(cd build-sanitize && ctest --output-on-failure -j "$jobs") || status=1
exit $status
