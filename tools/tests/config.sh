#!/usr/bin/env bash
# Black-box check of `config get/set`: values round-trip, the file is GBK, bad use exits 1.
source "$(dirname "$0")/../../scripts/tests/checks.sh"
CLI="$1"
DIR="$(mktemp -d)"
trap 'rm -rf "$DIR"' EXIT
INI="$DIR/config.ini"

[ "$("$CLI" config get 主单延迟 --file "$INI")" = "300" ]
[ "$("$CLI" config get QP进程名 --file "$INI")" = "Eport.exe" ]
"$CLI" config set 申报单位 "上海某某报关有限公司" --file "$INI"
[ "$("$CLI" config get 申报单位 --file "$INI")" = "上海某某报关有限公司" ]
[ "$(iconv -f GBK -t UTF-8 "$INI" | tr -d '\r')" = "$(printf '[程序默认数据]\n申报单位=上海某某报关有限公司')" ]

# The two settings outside the settings dialog's list.
"$CLI" config set 启动时登录 1 --file "$INI"
"$CLI" config set 数据库服务器 "host=127.0.0.1 dbname=customs" --file "$INI"
[ "$("$CLI" config get 启动时登录 --file "$INI")" = "1" ]
[ "$("$CLI" config get 数据库服务器 --file "$INI")" = "host=127.0.0.1 dbname=customs" ]
# A password in the server setting is shown only when asked for.
for value in "host=127.0.0.1 user=clerk password='Kl3rk Pa55wd' dbname=customs|host=127.0.0.1 user=clerk password=****** dbname=customs" \
             "postgresql://clerk:Kl3rk%40Pa55wd@127.0.0.1/customs|postgresql://clerk:******@127.0.0.1/customs"; do
  "$CLI" config set 数据库服务器 "${value%%|*}" --file "$INI"
  shown="$("$CLI" config get 数据库服务器 --file "$INI")"
  [ "$shown" = "${value#*|}" ] || { echo "password shown: $shown" >&2; exit 1; }
  shown="$("$CLI" config get 数据库服务器 --file "$INI" --show-password)"
  [ "$shown" = "${value%%|*}" ] || { echo "--show-password: $shown" >&2; exit 1; }
done

for bad in "config get 不存在的键 --file $INI" "config set 申报单位 --file $INI" "config get 申报单位 --file" \
           "config set 申报单位 x --file $DIR/missing/config.ini"; do
  if "$CLI" $bad 2>/dev/null; then echo "accepted: $bad" >&2; exit 1; fi
done
echo ok
