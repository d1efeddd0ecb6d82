# The Debian package, built by scripts/package with `cpack -G DEB`.
set(CPACK_PACKAGE_NAME purgix)
set(CPACK_PACKAGE_VENDOR "Fernbeck")
set(CPACK_PACKAGE_CONTACT "Fernbeck <purgix@fernbeck.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "destroy files so that their former contents are hard to recover")
set(CPACK_PACKAGE_DESCRIPTION
  "Purgix overwrites a file with spaces where it lies, forces that to the disk
and removes it, then creates, fills and removes it once more. Pick files in
its main window onto a delete list and wipe them with one command, or choose
Wipe with Purgix on one file in the file manager. It warns when a file
lies on a file system that keeps copies overwriting cannot reach.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the toolkit's
# platform plugins, and the fonts the windows' design falls back to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
