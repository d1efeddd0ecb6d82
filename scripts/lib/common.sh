# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the README's commands: install what is missing, then build.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD_DIR="$ROOT/build"

# What building and running Purgix needs from Debian.
# (Qt Svg renders the installed icons at build time; the program does not use it.
# GLib's bookmark-file code edits GTK's list of recent files.)
BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev libglib2.0-dev libicu-dev qt6-tools-dev qt6-l10n-tools fonts-liberation)
# What the tests need besides: a real X server and a way to drive it, the
# bus launcher a start must not set off, file systems to mount (FAT, exFAT
# and NTFS through FUSE, as desktops mount sticks and disks), the
# desktop's validators for what is installed, and the Orca screen reader
# (run on a terminal of script's, so its speech log comes line by line),
# and a Wayland compositor with Qt's Wayland platform to run it under.
TEST_PACKAGES=(libglib2.0-bin xvfb xauth xdotool openbox at-spi2-core libxcb1-dev dbus-x11 dbus-daemon procps btrfs-progs e2fsprogs xfsprogs
               dosfstools exfatprogs ntfs-3g fusefat exfat-fuse
               desktop-file-utils appstream man-db groff-base caja-actions libglib2.0-bin findutils locales x11-utils
               orca bsdutils weston qt6-wayland)
# What building the Debian package needs besides.
PACKAGE_PACKAGES=(build-essential dpkg-dev debhelper xz-utils file lintian python3 python3-debian)
# What the benchmarks compare against, and the X server and keyboard for
# timing the whole program, and FAT through FUSE to wipe on.
BENCH_PACKAGES=(coreutils time xvfb xauth xdotool dosfstools fusefat)

# Installs those of the named packages that are not installed yet; does
# nothing, and needs no network, when all are there.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing what is missing with apt-get: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_purgix() {
  echo "Building Purgix in $BUILD_DIR" >&2
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}
