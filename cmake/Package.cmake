# The Debian package (`cmake --build BUILD --target package`): the install rules of the
# distribution with the prefix /usr, so that /usr/bin, /usr/lib and /usr/share/domora form the
# installation tree the programs find from their own place; plus what a desktop needs to show
# the program in its menu and software centre, and the README.

set(DOMORA_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(DOMORA_APP_ID de.velta.domora)
if(DOMORA_GUI)
  install(FILES ${DOMORA_PACKAGING}/${DOMORA_APP_ID}.desktop DESTINATION share/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/src/gui/shell/icons/app.svg
    DESTINATION share/icons/hicolor/scalable/apps RENAME ${DOMORA_APP_ID}.svg)
  configure_file(${DOMORA_PACKAGING}/${DOMORA_APP_ID}.metainfo.xml
    ${CMAKE_BINARY_DIR}/${DOMORA_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${DOMORA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/domora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME domora)
set(CPACK_PACKAGE_VENDOR Velta)
set(CPACK_PACKAGE_CONTACT "Velta <domora@velta.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "planner for financing a home of your own")
# The first line is the synopsis.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n"
  "Domora plans the financing of a house or a flat: households, properties, mortgages,\n"
  "building-society and life-insurance loans, with the course of the credits, liquidity,\n"
  "tax savings and a comparison of financings; a property valuation, a library of lenders'\n"
  "conditions and a videotex terminal. German interface; the command-line tool domora-cli\n"
  "runs the same engines.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The Debian names of the libraries the programs link, found by dpkg-shlibdeps; the SVG
# plugins of the about box's pictures are loaded by Qt at run time and so named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
