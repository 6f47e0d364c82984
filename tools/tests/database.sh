#!/usr/bin/env bash
# Black-box check of which database a command works on and how it treats the file: without --db the
# one the window program would use (the server of config.ini, given with --config or lying beside the
# program); a missing file refused by the commands that read an office's data and created (and said
# so) by those that set one up; a file of another program or a damaged one refused unchanged.
source "$(dirname "$0")/../../scripts/tests/checks.sh"
CLI="$1"
DEMO="$2"   # download/demo
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
server_ini() {  # file, connection text: a config.ini (GBK) that names the office's server
  printf '[程序默认数据]\r\n数据库服务器=%s\r\n' "$2" | iconv -f UTF-8 -t GBK > "$1"
}
expect_error() {  # expected text, then the arguments
  local want="$1"; shift
  if "$CLI" "$@" </dev/null >/dev/null 2>"$DIR/err"; then fail "accepted: $*"; fi
  grep -qF -- "$want" "$DIR/err" || fail "wrong message for $*: $(cat "$DIR/err")"
}
cd "$DIR"

# 1. A config.ini that names a server: the commands use it, not a DB.sqlite of their own.
UNREACHABLE="host=$DIR/nosocket port=5 dbname=x user=x"
server_ini "$DIR/server.ini" "$UNREACHABLE"
printf '{"queryDate": "20240115", "kind": "进口报关单", "rows": []}' > "$DIR/empty.json"
for cmd in "business-data --month 2011-01 --out $DIR/x.xls" "download-sim --fixture $DIR/empty.json" "find" \
           "fee-query" "user list"; do
  # shellcheck disable=SC2086
  expect_error "无法连接数据库服务器" $cmd --config "$DIR/server.ini"
done
mkdir "$DIR/program"
cp "$CLI" "$DIR/program/"
cp "$DIR/server.ini" "$DIR/program/config.ini"
if "$DIR/program/$(basename "$CLI")" find >/dev/null 2>"$DIR/err"; then fail "find beside a server's config.ini"; fi
grep -qF "无法连接数据库服务器" "$DIR/err" || fail "config.ini beside the program: $(cat "$DIR/err")"
[ ! -e "$DIR/DB.sqlite" ] && [ ! -e "$DIR/x.xls" ] || fail "a local database or a workbook was written"
# --db still wins.
"$CLI" sql --db "$DIR/desk.sqlite" --config "$DIR/server.ini" "select count(*) as n from LoadData" >/dev/null 2>&1

# Texts that name neither a server nor a file: one rule for --db and config.ini, nothing made, no
# password shown.
ADO="Provider=SQLOLEDB;Password=Kl3rk-Pa55wd;Data Source=srv"
ODBC="Server=10.0.0.5;Uid=clerk;Pwd=Kl3rk-Pa55wd;"
server_ini "$DIR/ado.ini" "$ODBC"
for args in "--db|$ADO" "--db|$ODBC" "--config|$DIR/ado.ini"; do
  expect_error "ADO/ODBC 形式的连接串" sql "${args%%|*}" "${args#*|}" "select 1"
  ! grep -qF 'Pa55wd' "$DIR/err" || fail "password shown: $(cat "$DIR/err")"
done
expect_error "用户名或密码中的 @ 必须写成 %40" sql --db "postgresql://clerk3:Kl3rk@Pa55wd@127.0.0.1/ca" "select 1"
! grep -qF 'Pa55wd' "$DIR/err" || fail "password shown: $(cat "$DIR/err")"
expect_error "“服务器”既不是已知的数据库服务器写法，也不是数据库文件名" sql --db 服务器 "select 1"
[ -z "$(find "$DIR" -maxdepth 1 \( -name '*Pa55wd*' -o -name '服务器*' \))" ] || fail "a file was made: $(ls "$DIR")"

if [ -n "${CA_TEST_PG:-}" ]; then
  SCHEMA="ca_cli_database_$$"
  psql -q "$CA_TEST_PG" -c "CREATE SCHEMA $SCHEMA" >/dev/null
  trap 'psql -q "$CA_TEST_PG" -c "DROP SCHEMA $SCHEMA CASCADE" >/dev/null 2>&1; rm -rf "$DIR"' EXIT
  SERVER="$CA_TEST_PG options='-csearch_path=$SCHEMA,public'"
  server_ini "$DIR/pg.ini" "$SERVER"
  for setting in 容器类名=WindowsForms10.Window.8.app.0.sim 编辑框类名=WindowsForms10.EDIT.app.0.sim \
                 表格类名=WindowsForms10.SysListView32.app.0.sim 按钮类名=WindowsForms10.BUTTON.app.0.sim \
                 下拉框类名=WindowsForms10.COMBOBOX.app.0.sim; do
    "$CLI" config set "${setting%%=*}" "${setting#*=}" --file "$DIR/pg.ini"
  done
  "$CLI" download-sim --fixture "$DEMO/download-import.json" --config "$DIR/pg.ini" >/dev/null || fail "download-sim"
  expect_eq "$("$CLI" sql --db "$SERVER" "select count(*) as n from LoadData" | tail -n 1)" 12 "download onto the server"
  [ "$("$CLI" find --config "$DIR/pg.ini" --from 2000-01-01 | wc -l)" -gt 1 ] || fail "find on the server"
  [ ! -e "$DIR/DB.sqlite" ] || fail "a local database was written"
else
  echo "database: no test server (CA_TEST_PG), the server part is skipped"
fi

# 2. A missing file: refused with its path by the commands that read or change an office's data...
M="$DIR/missing.sqlite"
for cmd in "find" "fee-query" "fee-query --out $DIR/f.xls" "user list" "fee-item list" "fee-item add zdy01 名称" \
           "business-data --month 2011-01 --out $DIR/b.xls"; do
  # shellcheck disable=SC2086
  expect_error "找不到数据库文件“$M”" $cmd --db "$M"
  [ ! -e "$M" ] || fail "$cmd created the database"
done
expect_error "找不到数据库文件“$M”" user passwd --name 管理员 --db "$M"
[ ! -e "$M" ] && [ ! -e "$DIR/f.xls" ] && [ ! -e "$DIR/b.xls" ] || fail "something was written"
# ... and created, saying so, by those that set one up.
"$CLI" sql --db "$DIR/new1.sqlite" "select count(*) as n from LoadData" >/dev/null 2>"$DIR/err"
grep -qF "已新建数据库“$DIR/new1.sqlite”" "$DIR/err" || fail "sql did not say: $(cat "$DIR/err")"
echo pw | "$CLI" user add --name 管理员 --department 办公室 --db "$DIR/new2.sqlite" >/dev/null 2>"$DIR/err"
grep -qF "已新建数据库" "$DIR/err" || fail "user add did not say: $(cat "$DIR/err")"
"$CLI" download-sim --fixture "$DIR/empty.json" --db "$DIR/new3.sqlite" >/dev/null 2>"$DIR/err"
grep -qF "已新建数据库" "$DIR/err" || fail "download-sim did not say: $(cat "$DIR/err")"
"$CLI" sql --db "$DIR/new1.sqlite" "select count(*) as n from LoadData" >/dev/null 2>"$DIR/err"
[ ! -s "$DIR/err" ] || fail "an existing database announced as new: $(cat "$DIR/err")"

# 3. Another program's SQLite file, given as --db or as migrate's source or target: refused before
# anything opens it for writing, so it keeps its journal mode and every byte.
sqlite3 "$DIR/other.sqlite" "create table notes(x text); insert into notes values ('keep')"
cp "$DIR/other.sqlite" "$DIR/other.before"
for cmd in "find|--db|$DIR/other.sqlite" "sql|--db|$DIR/other.sqlite|select 1" "fee-item|list|--db|$DIR/other.sqlite" \
           "download-sim|--fixture|$DIR/empty.json|--db|$DIR/other.sqlite" \
           "migrate|--from|$DIR/other.sqlite|--to|$DIR/m1.sqlite" "migrate|--from|$DIR/new1.sqlite|--to|$DIR/other.sqlite"; do
  IFS='|' read -ra args <<< "$cmd"
  set -- "${args[@]}"
  expect_error "不是本程序的数据库：没有数据表 LoadData" "$@"
  [ "$(sqlite3 "$DIR/other.sqlite" "pragma journal_mode")" = delete ] || fail "$cmd switched the file to WAL"
  cmp -s "$DIR/other.sqlite" "$DIR/other.before" || fail "$cmd changed the file"
  [ ! -e "$DIR/m1.sqlite" ] || fail "$cmd left a target behind"
done

# 4. A damaged source: the migration fails and leaves no new empty target behind.
"$CLI" sql --db "$DIR/damaged.sqlite" "insert into LoadData(TY_No) values('TY1')" >/dev/null 2>&1
for n in $(seq 2 400); do echo "insert into LoadData(TY_No) values('TY$n');"; done | sqlite3 "$DIR/damaged.sqlite"
root="$(sqlite3 "$DIR/damaged.sqlite" "select rootpage from sqlite_schema where name='LoadData'")"
size="$(sqlite3 "$DIR/damaged.sqlite" "pragma page_size")"
head -c "$size" /dev/urandom | dd of="$DIR/damaged.sqlite" bs="$size" seek="$((root - 1))" conv=notrunc status=none
expect_error "目标数据库没有任何改动" migrate --from "$DIR/damaged.sqlite" --to "$DIR/m2.sqlite"
[ ! -e "$DIR/m2.sqlite" ] && [ ! -e "$DIR/m2.sqlite-wal" ] || fail "a damaged source left a new target behind"
echo "database: ok"
