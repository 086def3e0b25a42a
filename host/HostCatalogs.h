#pragma once
// The host's Spanish and English catalogs (.qm), compiled from
// translations/erp-host_*.ts at build time into constant data, so that the
// host registers no resource before main().

namespace host {

struct Catalog {
    const unsigned char *data = nullptr;
    int size = 0;
};

Catalog spanishCatalog();
Catalog englishCatalog();

} // namespace host
