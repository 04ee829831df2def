# The Debian package, made by CPack from the install rules:
#   cpack -G DEB --config <build>/CPackConfig.cmake
# gives hashlab_<version>_<arch>.deb. Its dependencies are read from the
# binaries by dpkg-shlibdeps.
set(HASHLAB_MAINTAINER "hashlab developers <hashlab@example.org>" CACHE STRING
  "Maintainer field of the Debian package: a name and an address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hashlab)
set(CPACK_PACKAGE_VENDOR "hashlab developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${HASHLAB_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching tool for hashing with string keys")
set(CPACK_PACKAGE_DESCRIPTION
"Hashlab keeps up to 71 records, each a key and an info text, in a hash
table with open addressing and shows every slot with its state: add, change,
find and delete records, and save the table to a file and load it again.
It also compares three hash functions on random keys, numbered keys or the
words of a dictionary, draws how evenly each fills the slots and scores how
far it lies from the ideal and from the best an 8-bit function can do.
.
The command-line tool hashlab-cli does the same work on table files and in
scripts, with JSON output and charts as PNG or SVG.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

set(CPACK_DEBIAN_PACKAGE_NAME hashlab)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${HASHLAB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The word lists the evaluation can draw its keys from.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "hunspell-ru, wamerican")
if(TARGET hashlab)
  # Loaded as a plugin, so no binary names it: the SVG icon engine that draws
  # the window icon.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
  # The platform plug-in that lets the program run natively in a Wayland
  # session; without it the program runs there through XWayland.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
endif()

include(CPack)
