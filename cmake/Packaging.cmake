# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: a Debian package of the installed files. The library dependencies come from
# dpkg-shlibdeps; the fonts the window names and Qt's Japanese texts are loaded at run time,
# so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${LINER_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Steelworks")
set(CPACK_PACKAGE_CONTACT "Varkel maintainers <maintainers@users.noreply.c-seed-c8b07dea.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sprocket tooth-tip plate (liner) calculator")
# CPack puts the summary first and indents each line; an empty line separates paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Varkel computes a bent steel liner for a sprocket from six dimensions
(eccentricity, radius, angle, plate thickness, straight part and pitch circle
diameter): its width, developed length, root diameter, outer diameters and root
height, and draws the profile to scale.

The window program liner-calculator recomputes and redraws at every key. It
opens and saves designs as design files (.liner), prints a report page with the
profile at true scale, the flat blank and a title block, exports the drawing
for CAD as DXF or SVG and the page as PDF, and copies a design as a table for a
spreadsheet.

The command-line program liner-calc computes the same for one design or for
whole CSV tables on several threads, prints TSV, CSV or JSON, finds the value
of one dimension that gives a wanted result, reads and writes design files, and
writes the drawing as DXF, SVG or PNG and the report page as PDF.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
