#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole program as a user meets it: `purgix FILE` on a cold 2 GiB file,
# timed from the key press that answers Yes to the program's end, beside dd
# doing the same disk work (overwrite in place with a sync, remove, a new
# file with a sync, remove). Rounds alternate; the median of the per-round
# ratios is reported. Runs in an X server: scripts/bench starts one.
#
#   command_line_wipe.sh PURGIX WIPE_FILE_BENCH DIR [ROUNDS]
set -euo pipefail
purgix=$1 cold=$2 dir=$3 rounds=${4:-3}
bytes=$((2 << 30))
path=$dir/purgix-cli-2GiB

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ratios=()
for round in $(seq 1 "$rounds"); do
  "$cold" --cold "$path" "$bytes"
  ours=$(wipe_with_yes_key "$purgix" "$path")
  [ ! -e "$path" ] || { echo "the file was not wiped" >&2; exit 1; }

  "$cold" --cold "$path" "$bytes"
  start=$(now)
  dd if=/dev/zero of="$path" bs=1M count=2048 status=none conv=notrunc,fsync
  rm "$path"
  dd if=/dev/zero of="$path" bs=1M count=2048 status=none conv=fsync
  rm "$path"
  theirs=$(seconds "$start" "$(now)")
  ratio=$(ratio "$ours" "$theirs")
  ratios+=("$ratio")
  echo "round $round: purgix FILE $ours s (Yes key to end), dd $theirs s, ratio $ratio"
done
report_median "${ratios[@]}"
