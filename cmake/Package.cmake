# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built by scripts/package with `cpack -G DEB`.
set(CPACK_PACKAGE_NAME purgix)
set(CPACK_PACKAGE_VENDOR "Fernbeck")
set(CPACK_PACKAGE_CONTACT "Fernbeck <purgix@fernbeck.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "destroy files so that their former contents are hard to recover")
set(CPACK_PACKAGE_DESCRIPTION
  "Purgix overwrites a file with spaces where it lies, forces that to the disk
and removes it, then creates, fills and removes it once more. Pick files in
its main window onto a delete list and wipe them with one command, or choose
Wipe with Purgix on files in the file manager. It warns when a file
lies on a file system that keeps copies overwriting cannot reach.")
# The package installs under /usr whatever the build tree's own install
# prefix is, which it leaves as it was.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the toolkit's
# platform plugins, and the fonts the windows' design falls back to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
# Caja offers the file-manager action only with caja-actions, which MATE
# does not install by itself.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "caja-actions")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
