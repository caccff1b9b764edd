# Both programs, installed into a prefix of their own and started from an
# empty working folder, use the table of that prefix.
source "$(dirname "$0")/common.sh"
prefix=$work/prefix
install_into "$prefix"
mkdir "$work/empty" "$work/spectra" "$work/xdg-home"
spectrum=$work/spectra/lamp.csv
printf '500,1\n550,2\n600,1\n' >"$spectrum"
expected=$("$build/run/lumicor-cli" xy --cmf "$LUMICOR_SOURCE_DIR/data/cmf1931.dat" "$spectrum")

cd "$work/empty"
for program in bin/lumicor-cli libexec/lumicor/lumicor-cli-render; do
    got=$("$prefix/$program" xy "$spectrum") || fail "installed $program xy"
    [ "$got" = "$expected" ] || fail "installed $program xy printed '$got', not '$expected'"
done
got=$("$prefix/bin/lumicor-cli" xy - <"$spectrum") || fail "installed lumicor-cli xy -"
[ "$got" = "-${expected#"$spectrum"}" ] || fail "installed lumicor-cli xy - printed '$got'"
# lumicor-cli hands render to the lumicor-cli-render in libexec/lumicor, which is on no PATH.
"$prefix/bin/lumicor-cli" render --spectrum "$spectrum" plot.png || fail "installed lumicor-cli render"
[ "$(od -An -tx1 -N8 plot.png | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "render wrote no PNG"
"$prefix/bin/lumicor-cli" render --spectrum "$spectrum" - >"$work/piped.png" || fail "installed lumicor-cli render -"
cmp -s plot.png "$work/piped.png" || fail "render - wrote other bytes than render plot.png"
[ "$(ls -A)" = plot.png ] || fail "the working folder holds more than the plot: $(ls -A)"

# Without the prefix's table the tool says where it looked: nowhere but here,
# beside itself and the prefix's data folder.
mv "$prefix/share/lumicor/cmf1931.dat" "$work/cmf1931.dat.away"
if "$prefix/bin/lumicor-cli" xy "$spectrum" >/dev/null 2>"$work/err"; then
    fail "lumicor-cli xy ran without a table"
fi
grep -qF "File not found: cmf1931.dat (looked in $work/empty, $prefix/bin, $prefix/share/lumicor)" "$work/err" \
    || fail "unexpected message: $(cat "$work/err")"
if "$prefix/bin/lumicor-cli" render plot.png 2>"$work/err"; then
    fail "lumicor-cli render ran without a table"
fi
grep -qF "File not found: cmf1931.dat (looked in $work/empty, $prefix/libexec/lumicor, $prefix/share/lumicor)" "$work/err" \
    || fail "unexpected message of the drawing helper: $(cat "$work/err")"
mv "$work/cmf1931.dat.away" "$prefix/share/lumicor/cmf1931.dat"

# The desktop program answers --help and --version without a display.
for option in --help --version; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/lumicor" $option >"$work/gui.out" 2>&1 \
        || fail "lumicor $option without a display: $(cat "$work/gui.out")"
done
[ "$(cat "$work/gui.out")" = "lumicor $LUMICOR_VERSION" ] || fail "lumicor --version printed $(cat "$work/gui.out")"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/lumicor" --help | grep -q '^Usage: lumicor ' \
    || fail "lumicor --help printed no usage"

# The desktop program starts and keeps running.
status=0
timeout 3 "$prefix/bin/lumicor" >"$work/gui.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "installed lumicor ended with status $status: $(cat "$work/gui.log")"

# Its start-up, run by a Qt Test placed in the installed bin folder; the plot
# document's file type from the installed database as Qt reads it.
cp "$INSTALLED_UITEST" "$prefix/bin/installed_uitest"
LUMICOR_TEST_PREFIX=$prefix XDG_DATA_DIRS=$prefix/share XDG_DATA_HOME=$work/xdg-home \
    "$prefix/bin/installed_uitest" || fail "installed start-up"
[ "$(ls -A)" = plot.png ] || fail "the start-up left files in the working folder: $(ls -A)"

# And from the cache that update-mime-database builds of it, as the package's trigger does.
if command -v update-mime-database >/dev/null; then
    mkdir -p "$work/mime-db"
    cp -r "$prefix/share/mime" "$work/mime-db/mime"
    XDG_DATA_DIRS=$work/mime-db XDG_DATA_HOME=$work/xdg-home \
        update-mime-database "$work/mime-db/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database: $(cat "$work/mime.log")"
    [ ! -s "$work/mime.log" ] || fail "update-mime-database: $(cat "$work/mime.log")"
    XDG_DATA_DIRS=$work/mime-db XDG_DATA_HOME=$work/xdg-home \
        "$prefix/bin/installed_uitest" PlotDocumentsHaveTheirFileType || fail "the file type from the cache"
fi
