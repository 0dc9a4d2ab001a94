#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the operator's data folder, where it
# keeps Set.Dat, the auto-save files and the measurement database.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-packages.sh
./scripts/configure.sh
cmake --build build -j "$(nproc)" --target QorxPowerControlSoft
data="${XDG_DATA_HOME:-$HOME/.local/share}/QorxPowerControlSoft"
mkdir -p "$data"
cd "$data"
exec "$OLDPWD/build/QorxPowerControlSoft" "$@"
