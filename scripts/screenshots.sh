#!/usr/bin/env bash
# Pictures of the program as an operator sees it, for a look before a change lands: each scenario
# runs the program under a virtual X display, against the simulated instrument where it connects,
# and saves the screen.   scripts/screenshots.sh [OUT_DIR [NAME_FILTER]]   (default build/screenshots;
# NAME_FILTER, a grep pattern, takes only the scenarios whose name matches)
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
./scripts/configure.sh >/dev/null
cmake --build build -j 3 --target qorx_screens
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
  "yq-off-cn YQ 0 0"
  "yq-output-en YQ 1 1 output-on"
  "yq-output-cn YQ 0 1 output-on"
  "yq-step-page-en YQ 1 1 step-page"
  "yq-step-page-cn YQ 0 1 step-page"
  "qzk-off-cn QZK 0 0"
  "xvw-output-en XVW 1 1 output-on"
  "jx-output-cn JX 0 1 output-on"
  "alarm-cn ZJW 0 0 alarm-1311"
  "alarm-unknown-cn ZJW 0 0 alarm-65535"
  "alarm-en ZJW 1 0 alarm-1311"
  "alarm-unknown-en ZJW 1 0 alarm-65535"
  "record-day-en ZJW 1 0 record-day"
  "text-view-en ZJW 1 1 output-on item-SET_MEASURE_TEXT"
  "text-view-cn QZK 0 1 output-on item-SET_MEASURE_TEXT"
  "text-view-yq-en YQ 1 1 output-on item-SET_MEASURE_TEXT"
)
# Every menu, pop-up and page in both languages; the YQ offers every program page.
for lang in 0 1; do
  l=$([ "$lang" -eq 0 ] && echo cn || echo en)
  for m in FILE SET SET_LANGUAGE SET_MEASURE_VIEW MODEL PROGRAM THD RECORD HELP; do
    scenarios+=("menu-${m,,}-$l YQ $lang 0 menu-$m")
  done
  for p in PROGRAM_STEP PROGRAM_LIST PROGRAM_RAMP PROGRAM_CROSS THD_SET RECORD_DISPLAY; do
    scenarios+=("page-${p,,}-$l YQ $lang 0 item-$p")
  done
  scenarios+=(
    "page-step-closed-$l YQ $lang 0 item-PROGRAM_STEP close"
    "popup-about-$l ZJW $lang 0 item-HELP_ABOUT"
    "popup-comm-$l ZJW $lang 0 item-SET_COMM"
    "popup-comm-connected-$l ZJW $lang 1 item-SET_COMM"
    "popup-wait-$l ZJW $lang 0 wait"
    "popup-group-zj-$l ZJW $lang 0 group"
    "popup-group-qz-$l QZK $lang 0 group"
    "popup-group-closed-$l ZJW $lang 0 group close"
  )
done
# The Step page with its graph: common, separate and single-phase programs, one phase shown, and a run.
for kind in common separate single; do
  scenarios+=("step-$kind-en ZJW 1 1 step-$kind step-page")
done
scenarios+=(
  "step-common-cn ZJW 0 1 step-common step-page"
  "step-separate-phase-v-en ZJW 1 1 step-separate step-page step-display-3"
  "step-separate-run-en ZJW 1 1 step-separate step-page step-run"
  "step-common-run-cn ZJW 0 1 step-common step-page step-run"
)
# The THD page with a sample table, offline and connected, and the same group cleared.
scenarios+=(
  "thd-harmonics-en ZJW 1 1 thd-sample thd-page"
  "thd-harmonics-cn ZJW 0 1 thd-sample thd-page"
  "thd-harmonics-offline-en YQ 1 0 thd-sample thd-page"
  "thd-cleared-en YQ 1 1 thd-sample thd-page thd-clear"
  "thd-cleared-cn ZJW 0 1 thd-sample thd-page thd-clear"
)
# The Cross page with its graph: the instrument's own program, each preset, a run, in both languages.
for lang in 0 1; do
  l=$([ "$lang" -eq 0 ] && echo cn || echo en)
  scenarios+=("cross-page-$l YQ $lang 1 cross-page" "cross-run-$l YQ $lang 1 cross-page cross-run")
  for std in GER USA ENG CHI; do
    scenarios+=("cross-${std,,}-$l YQ $lang 1 cross-page cross-preset-$std")
  done
done
# The List and Ramp pages: whole view and step window, before and during a run, both languages.
for page in list ramp; do
  for lang in 0 1; do
    l=$([ "$lang" -eq 0 ] && echo cn || echo en)
    scenarios+=(
      "$page-whole-$l ZJW $lang 1 $page-program $page-page"
      "$page-window-$l ZJW $lang 1 $page-program $page-page $page-step-12 $page-display-6"
      "$page-whole-run-$l ZJW $lang 1 $page-program $page-page $page-run"
      "$page-window-run-$l ZJW $lang 1 $page-program $page-page $page-display-5 $page-step-12 $page-run"
    )
  done
  scenarios+=("$page-yq-en YQ 1 0 $page-page" "$page-single-window-en ZJW 1 1 $page-program-single $page-page $page-display-5")
done
scenarios+=("switch-to-en ZJW 0 0 item-SET_ENGLISH" "switch-to-cn ZJW 1 0 item-SET_CHINESE")
# A program page during a transfer: the wait pop-up over the page that asked for it. And the pop-ups on
# the smallest screen the program supports (a name ending in -1024x768 runs on a screen of that size).
for lang in 0 1; do
  l=$([ "$lang" -eq 0 ] && echo cn || echo en)
  scenarios+=(
    "transfer-list-$l ZJW $lang 1 list-program slow-replies list-transfer"
    "transfer-thd-$l ZJW $lang 0 thd-page wait"
    "transfer-cross-$l YQ $lang 0 cross-page wait"
    "popup-group-zj-$l-1024x768 ZJW $lang 0 group"
    "popup-group-qz-$l-1024x768 QZK $lang 0 group"
    "transfer-list-$l-1024x768 ZJW $lang 1 list-program slow-replies list-transfer"
  )
done
# Messages and questions as the operator meets them, in both languages: a refused value (a warning), a
# save over a write-protected file (an error), a group chosen in alarm (an error), a group chosen after
# the output came on at the instrument behind the group pop-up or after a read landed behind it,
# changed harmonic groups dropped when the link is lost during their read-back, the start-up question
# on a screen below 1024x768 over the wait pop-up, and the focus ring on the output switch after Space
# has switched the output on.
for lang in 0 1; do
  l=$([ "$lang" -eq 0 ] && echo cn || echo en)
  scenarios+=(
    "message-warning-$l ZJW $lang 0 type-rise-99999"
    "message-not-saved-$l ZJW $lang 0 save-all-dialog type-bench-file answer-replace"
    "message-error-$l ZJW $lang 0 group alarm-1311 group-ok"
    "message-behind-group-$l ZJW $lang 1 group instrument-output-on group-ok"
    "message-read-behind-group-$l ZJW $lang 1 group read-behind group-ok"
    "message-thd-dropped-$l ZJW $lang 1 thd-sample thd-page thd-clear slow-replies thd-exit-no instrument-drops"
    "question-over-wait-$l-1280x720 ZJW $lang 0 wait"
    "focus-output-$l ZJW $lang 1 focus-output key-space"
  )
done
# The file dialog and its replace question as a GNOME session shows them (a name ending in -gnome runs
# with the desktop's settings, so Qt loads the desktop's theme), in both languages.
for lang in 0 1; do
  l=$([ "$lang" -eq 0 ] && echo cn || echo en)
  scenarios+=(
    "dialog-save-all-$l-gnome ZJW $lang 0 save-all-dialog"
    "question-replace-$l-gnome ZJW $lang 0 save-all-dialog type-bench-file"
  )
done
filter=${2:-}
status=0
for s in "${scenarios[@]}"; do
  read -r name model language connect actions <<<"$s"
  if [ -n "$filter" ] && ! grep -q -- "$filter" <<<"$name"; then continue; fi
  screen=1280x1024
  [[ $name == *-1024x768 ]] && screen=1024x768
  [[ $name == *-1280x720 ]] && screen=1280x720
  desktop=
  [[ $name == *-gnome ]] && desktop=GNOME
  # shellcheck disable=SC2086
  if xvfb-run -a -s "-screen 0 ${screen}x24" env QT_QPA_PLATFORM=xcb XDG_CURRENT_DESKTOP=$desktop \
      build/qorx_screens "$out/$name.png" "$model" "$language" "$connect" $actions; then
    echo "$out/$name.png"
  else
    echo "failed: $name" >&2
    status=1
  fi
done
exit $status
