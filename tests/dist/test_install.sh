#!/usr/bin/env bash
# The installed program: installs the build into a temporary prefix, validates the
# desktop entry and the AppStream metainfo, starts the installed program as a new user
# with an empty home and waits for its login dialog, checks where each user's files go,
# then makes the Debian package and lists it.
#   test_install.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?build folder}" && pwd)
app=example.lanyue.qnlxgl
work=$(mktemp -d /tmp/qnlxgl-install.XXXXXX)
prefix=$work/prefix
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }
mode() { stat -c %a "$1" 2>/dev/null; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

echo "== layout"
for f in bin/qnlxgl bin/qnlxgl-db share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
         share/icons/hicolor/scalable/apps/$app.svg share/qnlxgl/db/empty.mdb share/qnlxgl/db/schema-sqlite.sql \
         share/qnlxgl/db/schema-postgresql.sql share/qnlxgl/db/demo-data.sql share/qnlxgl/readme.txt \
         share/qnlxgl/title.jpg; do
  check "$f" test -f "$prefix/$f"
done
for size in 16 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
  check "icon ${size}x${size}" grep -q "$size x $size" <(file "$png")
done
check "no cfg.ini or working database installed" \
  test -z "$(find "$prefix" -name cfg.ini -o -name qnlxgl.mdb)"

echo "== desktop-file-validate"
desktop-file-validate "$prefix/share/applications/$app.desktop" && echo "ok: desktop entry" || fail "desktop entry"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" && echo "ok: metainfo" || fail "metainfo"

# A display for the program: a virtual X server of its own, else the offscreen platform.
display_env=(QT_QPA_PLATFORM=offscreen)
if command -v Xvfb >/dev/null; then
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] && display_env=(DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb)
fi

stop() {
  kill "$1" 2>/dev/null
  for _ in $(seq 25); do kill -0 "$1" 2>/dev/null || break; sleep 0.2; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# Starts the installed program as the user whose home is $1 (further arguments are
# environment settings) and waits until its login dialog shows; then ends it.
reaches_login() {
  local home=$1; shift
  local log=$work/run-$RANDOM.log
  env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 "${display_env[@]}" QN_STARTUP_TIME=1 "$@" \
    "$prefix/bin/qnlxgl" >"$log" 2>&1 &
  local pid=$!
  local seen=1
  for _ in $(seq 300); do
    if grep -q "login dialog shown" "$log"; then seen=0; break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  stop "$pid"
  [ $seen -eq 0 ] || { echo "--- program output:"; cat "$log"; }
  return $seen
}
count() { env -i PATH=/usr/bin:/bin HOME="$1" "${@:3}" "$prefix/bin/qnlxgl-db" count | awk -v t="$2" '$1 == t { print $2 }'; }

echo "== a new user with an empty home (${display_env[*]})"
home=$work/home1
mkdir -p "$home"
touch "$work/stamp"
check "login dialog at the first start" reaches_login "$home"
check "cfg.ini in ~/.config/qnlxgl selects the default database" \
  grep -q "providerIdx=1" "$home/.config/qnlxgl/cfg.ini"
check "database copied to ~/.local/share/qnlxgl, owner only" \
  test "$(mode "$home/.local/share/qnlxgl/qnlxgl.mdb")" = 600
check "the copy holds the administrator sa" test "$(count "$home" operator)" = 1
check "the copy holds no demo data" test "$(count "$home" xianlu)" = 0
check "nothing written into the installation" test -z "$(find "$prefix" -newer "$work/stamp")"

echo "== the user's own database is kept"
env -i PATH=/usr/bin:/bin HOME="$home" "$prefix/bin/qnlxgl-db" --default demo >/dev/null
routes=$(count "$home" xianlu)
check "demo data loaded into the user's database" test "${routes:-0}" -gt 0
check "login dialog at the second start" reaches_login "$home"
check "second start left the database as it was" test "$(count "$home" xianlu)" = "$routes"

echo "== XDG_CONFIG_HOME and XDG_DATA_HOME"
home=$work/home2
mkdir -p "$home"
xdg=(XDG_CONFIG_HOME="$work/xdg-config" XDG_DATA_HOME="$work/xdg-data")
env -i PATH=/usr/bin:/bin HOME="$home" "${xdg[@]}" "$prefix/bin/qnlxgl-db" --default create >/dev/null
check "qnlxgl-db --default makes the user's database" test -f "$work/xdg-data/qnlxgl/qnlxgl.mdb"
check "and the user's cfg.ini" grep -q "defaultCon=1" "$work/xdg-config/qnlxgl/cfg.ini"
check "nothing under the home's own folders" test ! -e "$home/.config/qnlxgl" -a ! -e "$home/.local/share/qnlxgl"
check "login dialog with the folders set" reaches_login "$home" "${xdg[@]}"

echo "== a user whose cfg.ini selects a server gets no copied database"
home=$work/home3
mkdir -p "$home/.config/qnlxgl"
printf '[db]\r\nproviderIdx=0\r\n' >"$home/.config/qnlxgl/cfg.ini"
env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen timeout -k 2 5 "$prefix/bin/qnlxgl" >/dev/null 2>&1
check "no database copied" test ! -e "$home/.local/share/qnlxgl/qnlxgl.mdb"

echo "== cfg.ini beside the executable: portable"
home=$work/home4
mkdir -p "$home"
touch "$prefix/bin/cfg.ini"
env -i PATH=/usr/bin:/bin HOME="$home" "$prefix/bin/qnlxgl-db" --default create >/dev/null
check "database beside the executable" test -f "$prefix/bin/qnlxgl.mdb"
check "nothing in the home" test -z "$(ls -A "$home")"
rm -f "$prefix/bin/cfg.ini" "$prefix/bin/qnlxgl.mdb"

echo "== Debian package"
if cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1; then
  deb=$(ls "$work"/deb/qnlxgl_*.deb)
  echo "$(basename "$deb"):"
  dpkg-deb -c "$deb" | awk '{ print $1, $3, $6 }' | tee "$work/deb-contents"
  dpkg-deb -f "$deb" Package Version Architecture Depends Recommends | tee "$work/deb-control"
  for f in ./usr/bin/qnlxgl ./usr/bin/qnlxgl-db ./usr/share/applications/$app.desktop \
           ./usr/share/metainfo/$app.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$app.svg \
           ./usr/share/icons/hicolor/48x48/apps/$app.png ./usr/share/qnlxgl/db/empty.mdb; do
    check "package holds $f" grep -q " $f\$" "$work/deb-contents"
  done
  # Every library the programs load comes from a package the package depends on.
  multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)
  sed -n 's/^Depends: //p' "$work/deb-control" | tr ',|' '\n\n' | awk '{ print $1 }' >"$work/deb-depends"
  for lib in $(objdump -p "$prefix/bin/qnlxgl" "$prefix/bin/qnlxgl-db" | awk '/NEEDED/ { print $2 }' | sort -u); do
    pkg=$(dpkg -S "*/$multiarch/$lib" 2>/dev/null | head -1 | cut -d: -f1)
    # Some libraries (libzint) are installed outside the multiarch folder.
    [ -n "$pkg" ] || pkg=$(dpkg -S "/usr/lib/$lib" 2>/dev/null | head -1 | cut -d: -f1)
    check "$lib (${pkg:-no package}) is a dependency" grep -qxF "${pkg:-no package}" "$work/deb-depends"
  done
  for d in libqt6widgets6 libqt6gui6 libqt6network6 libsqlite3-0 libpq5 libxlsxwriter qt6-qpa-plugins fonts-wqy-microhei; do
    check "package depends on $d" grep -q "$d" "$work/deb-control"
  done
else
  cat "$work/cpack.log"
  fail "cpack -G DEB"
fi

echo "failures: $failures"
[ $failures -eq 0 ]
