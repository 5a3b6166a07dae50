#!/usr/bin/env bash
# Builds and runs every benchmark (bench/bench_*.cpp) with a PostgreSQL server started for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
source scripts/pg-server.sh start
trap 'scripts/pg-server.sh stop "$QN_PG_DIR"' EXIT
for b in build/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b"
done
