#!/usr/bin/env bash
# Pictures of the program as an operator sees it, for a look before a change lands: each scenario
# runs the program under a virtual X display, against the simulated instrument where it connects,
# and saves the screen.   scripts/screenshots.sh [OUT_DIR]   (default build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
for p in xvfb xauth; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target qorx_screens
out=${1:-build/screenshots}
mkdir -p "$out"

# name  model  language(0 Chinese, 1 English)  connect  actions...
scenarios=(
  "zjw-off-cn ZJW 0 0"
  "zjw-off-en ZJW 1 0"
  "zjw-on-cn ZJW 0 1"
  "zjw-on-en ZJW 1 1"
  "zjw-output-en ZJW 1 1 output-on"
  "zjw-output-cn ZJW 0 1 output-on"
  "qzk-off-en QZK 1 0"
  "qzk-output-en QZK 1 1 output-on"
  "qzk-output-cn QZK 0 1 output-on"
  "qzy-output-en QZY 1 1 output-on"
  "yq-off-en YQ 1 0"
  "page-step-cn ZJW 0 0 page-step"
  "page-list-cn ZJW 0 0 page-list"
  "page-ramp-cn ZJW 0 0 page-ramp"
  "page-cross-cn YQ 0 0 page-cross"
  "page-thd-cn ZJW 0 0 page-thd"
  "page-qz-cn QZK 0 0 page-qz"
  "page-zj-cn ZJW 0 0 page-zj"
  "page-record-cn ZJW 0 0 page-record"
  "popup-comm-cn ZJW 0 0 popup-comm"
  "popup-about-cn ZJW 0 0 popup-about"
  "popup-wait-cn ZJW 0 0 popup-wait"
  "alarm-cn ZJW 0 0 alarm-1311"
  "alarm-unknown-cn ZJW 0 0 alarm-65535"
  "page-step-en ZJW 1 0 page-step"
  "page-list-en ZJW 1 0 page-list"
  "page-ramp-en ZJW 1 0 page-ramp"
  "page-cross-en YQ 1 0 page-cross"
  "page-thd-en ZJW 1 0 page-thd"
  "page-qz-en QZK 1 0 page-qz"
  "page-zj-en ZJW 1 0 page-zj"
  "page-record-en ZJW 1 0 page-record"
  "popup-comm-en ZJW 1 0 popup-comm"
  "popup-about-en ZJW 1 0 popup-about"
  "popup-wait-en ZJW 1 0 popup-wait"
  "alarm-en ZJW 1 0 alarm-1311"
  "alarm-unknown-en ZJW 1 0 alarm-65535"
  "record-day-en ZJW 1 0 record-day"
)
status=0
for s in "${scenarios[@]}"; do
  read -r name model language connect actions <<<"$s"
  # shellcheck disable=SC2086
  if xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
      build/qorx_screens "$out/$name.png" "$model" "$language" "$connect" $actions; then
    echo "$out/$name.png"
  else
    echo "failed: $name" >&2
    status=1
  fi
done
exit $status
