# The installed layout and the Debian package (`cpack -G DEB` in the build folder).
#   <prefix>/bin/kolvane, kvprobe
#   <prefix>/share/kolvane/            the factory content, found from bin/ by the program
#   <prefix>/share/applications/, icons/hicolor/, metainfo/, mime/packages/   (desktop/)
include(GNUInstallDirs)
install(TARGETS kolvane kvprobe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${KOLVANE_OUTPUT_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kolvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Compose illustrated pages and turn them into web pages")
set(CPACK_PACKAGE_DESCRIPTION
    "Kolvane composes illustrated pages from layered pictures, text boxes, masks, frames, lines, colour panels and media holders, saves them as page files, and turns a page into a web page written to a folder or uploaded by FTP.")
set(CPACK_PACKAGE_CONTACT "Kolvane developers <developers@kolvane.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link are found by dpkg-shlibdeps. What Qt loads at run time
# as plugins is linked by nothing, so it is named here: the X11 and Wayland window-system
# plugins, the SVG icon and picture plugins, the extra picture formats, and the GStreamer
# elements that play the media holders' sound and video.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, qt6-image-formats-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, gnome-keyring")
include(CPack)
