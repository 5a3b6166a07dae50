#!/usr/bin/env bash
# Regenerates the screenshots of the help pages (help/shots/*.png) from the demo data:
# builds, makes a throw-away demo database, runs the screenshot tool on a virtual X
# server and shrinks the pictures to a small palette.
#   scripts/help-shots.sh [page ...]      (all pages without arguments)
# QN_SHOTS_DISPLAY picks the X display (default :111); QN_SHOTS_OUT the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
flock /tmp/qn-build.lock scripts/build.sh
work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
build/qnlxgl-db --sqlite "$work/demo.db" create demo >/dev/null
display=${QN_SHOTS_DISPLAY:-:111}
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
out=${QN_SHOTS_OUT:-help/shots}
mkdir -p "$out" "$work/raw"
DISPLAY=$display QT_QPA_PLATFORM=xcb build/qnlxgl-helpshots "$work/demo.db" "$work/raw" "$@"
for f in "$work"/raw/*.png; do
  if command -v pngquant >/dev/null; then
    pngquant --force --speed 1 --quality 40-80 --output "$out/$(basename "$f")" 64 "$f"
  else
    convert "$f" -dither None -colors 64 -define png:compression-level=9 "PNG8:$out/$(basename "$f")"
  fi
done
ls -l "$out"
