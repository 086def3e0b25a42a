// A shared library that loads but is not the module.
extern "C" __attribute__((visibility("default"))) int versao_biblioteca() { return 1; }
