# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the whole-program benchmark scripts.

now() { date +%s.%N; }

# Seconds from $1 to $2 (both from `now`).
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# $1 over $2, to two places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Runs `$1 $2` (purgix and a file), answers its question Yes by the key,
# and prints the seconds from the key press to the program's end.
wipe_with_yes_key() {
  local start
  "$1" "$2" &
  local pid=$!
  local box
  box=$(xdotool search --sync --onlyvisible --name '^Confirm Deletion$' | head -n 1)
  xdotool windowfocus --sync "$box"
  sleep 0.3
  start=$(now)
  xdotool key Return
  wait "$pid"
  seconds "$start" "$(now)"
}

# Prints the median of the per-round ratios given as arguments.
report_median() {
  local median
  median=$(printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
  printf '%-40s %10sx\n' "median of the per-round ratios" "$median"
}
