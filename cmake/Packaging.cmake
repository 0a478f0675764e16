# The Debian package: `cpack -G DEB` (scripts/package) packs what `cmake --install` lays out
# under /usr. Its dependencies come from the programs' libraries (dpkg-shlibdeps); the
# programs are stripped, as Debian ships them.
# cpack installs what the programs' targets built (scripts/package builds just those) rather
# than first building every target, the tests among them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vendrimoor)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Vendrimoor developers")
set(CPACK_PACKAGE_CONTACT "${VENDRIMOOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wizard for painting Quake 3 Arena player skins")
# The extended description; the summary above is its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Vendrimoor walks a painter through one player skin for Quake 3 Arena and
the games on its engine, such as OpenArena: pick a player model, name the
skin and choose one painted image for each image slot of the model. It
writes the skin files, copies the icon, can write a readme, can make the
skin a computer-controlled bot, and packs everything into a .pk3 archive
that the game loads. A 3D view shows the model wearing the skin, and a
check reports what the game would reject.
.
The package also holds the command-line tools vendrimoor-check,
vendrimoor-describe, vendrimoor-render and the archiver wzzip.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "openarena")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)
