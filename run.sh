#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the operator's data folder, where it
# keeps Set.Dat, the auto-save files and the measurement database.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-packages.sh
# Configured as test.sh configures build/, so that neither rebuilds what the other built.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORX_WERROR=ON
cmake --build build -j "$(nproc)" --target QorxPowerControlSoft
data="${XDG_DATA_HOME:-$HOME/.local/share}/QorxPowerControlSoft"
mkdir -p "$data"
cd "$data"
exec "$OLDPWD/build/QorxPowerControlSoft" "$@"
