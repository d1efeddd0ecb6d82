#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The list wipe as a person waits for it: `purgix --add TREE` (2,000 files of
# 4 KiB in 20 folders), the toolbar's wipe, and the time from the key press
# that answers Yes until the folder is gone; beside it, on a copy of the same
# tree, `find -exec shred -n 1 -u {} +` and the emptied folders removed.
# Rounds alternate; the median of the per-round ratios is reported. Runs in
# an X server: scripts/bench starts one.
#
#   list_wipe_whole.sh PURGIX DIR [ROUNDS]
set -euo pipefail
purgix=$1 dir=$2 rounds=${3:-3}
tree=$dir/purgix-tree copy=$dir/shred-tree

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

make_tree() {
  mkdir -p "$1"
  for folder in $(seq 1 20); do
    mkdir "$1/folder-$folder"
    for file in $(seq 1 100); do
      head -c 4096 /dev/urandom >"$1/folder-$folder/file-$file"
    done
  done
}

# The only visible window whose title is exactly $1.
window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }

ratios=()
for round in $(seq 1 "$rounds"); do
  rm -rf "$tree" "$copy"
  make_tree "$tree"
  cp -a "$tree" "$copy"
  sync

  "$purgix" --add "$tree" &
  pid=$!
  found=$(window Purgix)
  xdotool windowfocus --sync "$found" key Return
  main=$(window 'Purgix 3.6 for Windows 95')
  sleep 0.5
  # The toolbar's second button: Delete files in list.
  xdotool mousemove --window "$main" 36 12 click 1
  question=$(window Purgix)
  xdotool windowfocus --sync "$question"
  sleep 0.3
  start=$(now)
  xdotool key Return
  while [ -e "$tree" ]; do sleep 0.01; done
  ours=$(seconds "$start" "$(now)")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  start=$(now)
  find "$copy" -type f -exec shred -n 1 -u {} +
  find "$copy" -depth -type d -empty -delete
  theirs=$(seconds "$start" "$(now)")
  [ ! -e "$copy" ] || { echo "the copy was not removed" >&2; exit 1; }
  ratio=$(ratio "$ours" "$theirs")
  ratios+=("$ratio")
  echo "round $round: purgix list wipe $ours s (Yes key to folder gone), find -exec shred $theirs s, ratio $ratio"
done
report_median "${ratios[@]}"
