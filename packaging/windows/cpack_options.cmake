# Read by cpack for each generator: the installer's own file name.
if(CPACK_GENERATOR STREQUAL "NSIS64")
  set(CPACK_PACKAGE_FILE_NAME corecalc-${CPACK_PACKAGE_VERSION}-setup)
endif()
