# The project's identity in one place: the version (from project()), the date
# of that release, and the id of the desktop entry and AppStream component.
# cc_version carries them to the code as corecalc/version.h.
set(CORECALC_RELEASE_DATE 2026-12-13)
set(CORECALC_APP_ID org.corecalc.corecalc)
set(CORECALC_HOMEPAGE https://corecalc.org CACHE STRING "Home page named in the AppStream data and the package")

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/corecalc/version.h @ONLY)
add_library(cc_version INTERFACE)
target_include_directories(cc_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
