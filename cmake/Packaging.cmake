# The Debian package (./dev package): cpack -G DEB on a build configured with
# CMAKE_INSTALL_PREFIX=/usr. It holds only what the install rules name: the two
# programs, the desktop integration from packaging/linux and the package's docs.

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()  # the Windows package is made by tools/windows-build.sh
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corecalc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "corecalc developers")
set(CPACK_PACKAGE_CONTACT "corecalc developers <dev@corecalc.org>" CACHE STRING "Maintainer field of the package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculators for transformer and inductor cores")
set(CPACK_PACKAGE_DESCRIPTION
    "The calculators of a transformer-core workshop's design office (铁芯计算系统).
For toroidal, stepped single-phase, three-phase wound, C, R and O cores and
inductor cores they compute net section, mean magnetic path length, weight,
flux density B, field strength H, losses, test voltages and currents,
inductance and air gap, material per strip width and the cost of
spray-coating a core.

Every figure is computed in exact decimal arithmetic and shown digit for digit
as the workshop's formulas give it, cut to its field. corecalc-batch runs the
same calculators on JSON Lines, for whole tables of cores.")

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CORECALC_HOMEPAGE})
# Libraries found by dpkg-shlibdeps, plus what the programs load by name at
# run time: a CJK font for every Chinese text, and Qt's own translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)

# Debian wants a copyright file and a changelog in the package's doc folder.
set(CORECALC_DEB_VERSION ${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
execute_process(COMMAND date -u -R -d "${CORECALC_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE CORECALC_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/changelog.Debian.in
  ${PROJECT_BINARY_DIR}/packaging/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
  COMMAND gzip -9 -n -f -k changelog.Debian
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.Debian
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging
  VERBATIM)
add_custom_target(corecalc_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME corecalc)

include(CPack)
