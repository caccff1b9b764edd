# The Debian package: its control fields, and the same files as an install under /usr.
source "$(dirname "$0")/common.sh"
need dpkg-deb
need dpkg-shlibdeps
"${CPACK:-cpack}" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack"
}
deb=$work/lumicor_${LUMICOR_VERSION}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb: $(ls "$work")"

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
[ "$(field Package)" = lumicor ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$LUMICOR_VERSION" ] || fail "Version: $(field Version)"
[ "$(field Section)" = graphics ] || fail "Section: $(field Section)"
name_and_address='^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$'
[[ $(field Maintainer) =~ $name_and_address ]] || fail "Maintainer: $(field Maintainer)"
for dep in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libjpeg62-turbo fonts-liberation; do
    [[ ", $depends," == *", $dep "* || ", $depends," == *", $dep,"* ]] || fail "Depends lacks $dep: $depends"
done

diff -u <(expected_files | sed 's|^|/usr/|') \
    <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort) \
    || fail "the package's files differ from an install's (- expected, + packaged)"
dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' \
    || fail "files not owned by root"
echo "ok: $deb"
