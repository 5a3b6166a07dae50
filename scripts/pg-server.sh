#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL server on 127.0.0.1 for tests and benchmarks.
#   source scripts/pg-server.sh start   -> exports QN_PG_HOST, QN_PG_PORT, QN_PG_USER, QN_PG_DIR
#   scripts/pg-server.sh restart DIR    (stops the server at once and starts it again)
#   scripts/pg-server.sh stop DIR
set -euo pipefail
pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
case "${1:-}" in
start)
  dir=$(mktemp -d /tmp/qnlxgl-pg.XXXXXX)
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
  as_pg "$pgbin/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null
  # A port another server holds makes the start fail: another port is tried. The failure
  # is checked by hand, as a caller's "source ... && ..." switches errexit off.
  qn_started=
  for qn_try in 1 2 3 4 5; do
    port=$(( 56000 + RANDOM % 2000 ))
    # The server keeps none of the caller's descriptors: one left behind by an
    # interrupted run would otherwise hold the caller's build lock for good.
    if (
      for fd in $(ls /proc/$BASHPID/fd); do if [ "$fd" -gt 2 ]; then eval "exec $fd>&-" 2>/dev/null || true; fi; done
      as_pg "$pgbin/pg_ctl" -D "$dir/data" -w -l "$dir/log" \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off" start >/dev/null
    ); then qn_started=1; break; fi
  done
  unset qn_try
  if [ -z "$qn_started" ]; then
    unset qn_started
    echo "pg-server.sh: PostgreSQL did not start; see $dir/log" >&2
    return 1 2>/dev/null || exit 1
  fi
  unset qn_started
  export QN_PG_HOST=127.0.0.1 QN_PG_PORT=$port QN_PG_USER=postgres QN_PG_DIR=$dir
  ;;
restart)
  dir=${2:?}
  as_pg "$pgbin/pg_ctl" -D "$dir/data" -w -l "$dir/log" -m fast restart >/dev/null
  ;;
stop)
  dir=${2:?}
  as_pg "$pgbin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  ;;
*) echo "usage: pg-server.sh start|restart DIR|stop DIR" >&2; exit 2 ;;
esac
