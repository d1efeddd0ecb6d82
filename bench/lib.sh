# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the whole-program benchmark scripts.

now() { date +%s.%N; }

# Seconds from $1 to $2 (both from `now`).
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# $1 over $2, to two places.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Prints the median of the per-round ratios given as arguments.
report_median() {
  local median
  median=$(printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
  printf '%-40s %10sx\n' "median of the per-round ratios" "$median"
}
