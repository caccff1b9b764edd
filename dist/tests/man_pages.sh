# Both installed manual pages format without a warning.
source "$(dirname "$0")/common.sh"
need man
install_into "$work/prefix"
for page in lumicor lumicor-cli; do
    file=$work/prefix/share/man/man1/$page.1.gz
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" >"$work/$page.txt" 2>"$work/$page.err" || fail "man -l $file"
    [ ! -s "$work/$page.err" ] || fail "man --warnings on $page: $(cat "$work/$page.err")"
    grep -q "^NAME" "$work/$page.txt" || fail "$page: nothing formatted"
    grep -qE "^ +([a-z-]+, +)*$page(, +[a-z-]+)* +- " "$work/$page.txt" || fail "$page: the NAME line does not name $page"
done
