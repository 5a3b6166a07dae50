#!/usr/bin/env bash
# Installs what is missing, builds, starts a PostgreSQL server and runs every test on
# SQLite and on that server. The server is stopped afterwards, also on failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
source scripts/pg-server.sh start
trap 'scripts/pg-server.sh stop "$QN_PG_DIR"' EXIT
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
