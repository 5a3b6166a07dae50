#!/usr/bin/env bash
# Writes the ready-made report templates (db/reports/*.fr3) into db/demo-data.sql as rows
# of table report, replacing the block this script wrote before. Run it after editing a
# template file. Blobs are written as X'..' literals; the database tool turns them into
# PostgreSQL's bytea literals when it loads the script there.
set -euo pipefail
cd "$(dirname "$0")/.."
# Id, report group, file.
reports=(
  "1 2 route-list.fr3"
  "2 3 route-sheet.fr3"
  "3 4 tourgroup-list.fr3"
  "4 25 signup-list.fr3"
  "5 9 customer-list.fr3"
)
marker="-- Report templates: written by scripts/report-sql.sh from db/reports/*.fr3; do not edit below."
demo=db/demo-data.sql
tmp=$(mktemp)
sed "/^-- Report templates: written by/,\$d" "$demo" > "$tmp"
# Keep exactly one blank line before the block.
sed -i -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$tmp"
{
  echo
  echo "$marker"
  for r in "${reports[@]}"; do
    read -r id grp file <<<"$r"
    title=$(sed -n 's/^title "\(.*\)"$/\1/p' "db/reports/$file" | head -n1 | sed "s/'/''/g")
    hex=$(od -An -v -tx1 "db/reports/$file" | tr -d ' \n' | tr 'a-f' 'A-F')
    echo "insert into report(Id,GrpId,Title,Fr3File) values($id,$grp,'$title',X'$hex');"
  done
} >> "$tmp"
mv "$tmp" "$demo"
