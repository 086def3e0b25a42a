# Where ./run keeps its private database. Sourced by ./run and bench/.
ERP_RUN_PGDATA=${ERP_RUN_PGDATA:-$ROOT/.pgdata}
ERP_RUN_PGSOCK=${ERP_RUN_PGSOCK:-/tmp/erppg-run-$(printf %s "$ROOT" | md5sum | cut -c1-10)}
ERP_RUN_PGPORT=${ERP_RUN_PGPORT:-54328}
ERP_RUN_DB=${ERP_RUN_DB:-erp_demo}
ERP_RUN_USER=${ERP_RUN_USER:-ANA}
