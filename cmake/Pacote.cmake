# The Debian package, made by cpack from the install rules above:
#   cmake --build build && (cd build && cpack)
# writes build/solicitacaocompra_<version>_<arch>.deb. Its dependencies on
# the Qt 6 and libpq libraries come from the binaries themselves
# (dpkg-shlibdeps); what they load by name is added by hand: Qt's
# PostgreSQL driver, Qt's SVG icon engine (the toolbar pictures), Qt's own
# translations, and psql for erpdb/build.sh.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solicitacaocompra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Velta ERP <erp@velta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ERP purchase-request module and its launcher")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ERP purchase-request module and its launcher\n"
    "People record purchase requests for materials, group them in batches,\n"
    "have each request checked against stock, permission, accounting and\n"
    "approval-authority rules, and close a batch with a PDF report stored in\n"
    "the database. The package holds the launcher erp-host, the module\n"
    "library it loads, and the scripts that build the ERP database on a\n"
    "PostgreSQL 15 server with orafce (share/solicitacaocompra/erpdb).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-psql, libqt6svg6, qt6-translations-l10n, postgresql-client")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql-15-orafce")
# Only what the install rules name goes into the package.
set(CPACK_STRIP_FILES ON)
include(CPack)
