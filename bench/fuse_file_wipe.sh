#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `purgix FILE` on one 3 MiB file on FAT, exFAT and NTFS through FUSE, as a
# USB stick or an NTFS disk is mounted, timed from the key press that
# answers Yes to the program's end, beside `shred -n 1 -u` on a copy on the
# same mount. Needs root (loop and FUSE mounts) and an X server.
#
#   fuse_file_wipe.sh PURGIX DIR [ROUNDS]
set -euo pipefail
purgix=$1 dir=$2 rounds=${3:-3}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

mounted=()
cleanup() { for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || umount -l "$m"; done; }
trap cleanup EXIT

for kind in fat exfat ntfs; do
  image=$dir/$kind.img mnt=$dir/$kind
  mkdir -p "$mnt"
  truncate -s 128M "$image"
  case $kind in
    fat) mkfs.vfat "$image" >/dev/null && fusefat -o rw+ "$image" "$mnt" >/dev/null 2>&1 ;;
    exfat) mkfs.exfat "$image" >/dev/null 2>&1 && mount -o loop -t exfat-fuse "$image" "$mnt" ;;
    ntfs) mkfs.ntfs -F -Q "$image" >/dev/null 2>&1 && mount -o loop -t ntfs-3g "$image" "$mnt" ;;
  esac || { echo "left out: $kind cannot be mounted here"; continue; }
  mounted+=("$mnt")
  ratios=()
  for round in $(seq 1 "$rounds"); do
    head -c $((3 << 20)) /dev/urandom > "$mnt/letter.pdf"
    cp "$mnt/letter.pdf" "$mnt/copy.pdf"
    sync
    ours=$(wipe_with_yes_key "$purgix" "$mnt/letter.pdf")
    [ ! -e "$mnt/letter.pdf" ] || { echo "the file on $kind was not wiped" >&2; exit 1; }
    start=$(now)
    shred -n 1 -u "$mnt/copy.pdf"
    theirs=$(seconds "$start" "$(now)")
    ratio=$(ratio "$ours" "$theirs")
    ratios+=("$ratio")
    echo "$kind round $round: purgix FILE $ours s (Yes key to end), shred -n 1 -u $theirs s, ratio $ratio"
  done
  report_median "${ratios[@]}"
done
