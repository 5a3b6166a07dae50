#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), prepares the default database with the demo data
# (once; delete build/qnlxgl.mdb to start over) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh program
if [ ! -f build/qnlxgl.mdb ]; then
  build/qnlxgl-db --default create demo >/dev/null
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (DISPLAY is empty): starting qnlxgl on a virtual X server (xvfb-run)."
  exec xvfb-run -a build/qnlxgl "$@"
fi
exec build/qnlxgl "$@"
