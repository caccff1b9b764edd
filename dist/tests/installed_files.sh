# An install holds every file a desktop program needs, and they name each other.
source "$(dirname "$0")/common.sh"
prefix=$work/prefix
install_into "$prefix"

diff -u <(expected_files) <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) \
    || fail "the installed files differ from the list (- expected, + installed)"
for program in bin/lumicor bin/lumicor-cli libexec/lumicor/lumicor-cli-render; do
    [ -x "$prefix/$program" ] || fail "$program is not executable"
done

# Each PNG's size is the one its folder names (width and height from the IHDR chunk).
for size in 48 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$LUMICOR_APP_ID.png
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
done
grep -q '<svg ' "$prefix/share/icons/hicolor/scalable/apps/$LUMICOR_APP_ID.svg" || fail "the scalable icon is no SVG"

desktop=$prefix/share/applications/$LUMICOR_APP_ID.desktop
grep -qx "Icon=$LUMICOR_APP_ID" "$desktop" || fail "the desktop file names another icon"
grep -qx "Exec=lumicor %f" "$desktop" || fail "the desktop file does not start lumicor with the file"
grep -qx "Categories=Science;Physics;" "$desktop" || fail "the desktop file's categories"
# The window's X11 class is the application name, the program's title.
grep -qx "StartupWMClass=$LUMICOR_WM_CLASS" "$desktop" || fail "the desktop file's StartupWMClass"
grep -qF "ApplicationTitle = QStringLiteral(\"$LUMICOR_WM_CLASS\")" "$LUMICOR_SOURCE_DIR/ui/ErrorReport.h" \
    || fail "StartupWMClass is not the application name"
mime=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$desktop")
grep -q "<mime-type type=\"$mime\">" "$prefix/share/mime/packages/$LUMICOR_APP_ID.xml" \
    || fail "the desktop file's type $mime is not the one installed"
grep -q "<launchable type=\"desktop-id\">$LUMICOR_APP_ID.desktop</launchable>" \
    "$prefix/share/metainfo/$LUMICOR_APP_ID.metainfo.xml" || fail "the AppStream record launches another desktop file"
echo "ok: $(expected_files | wc -l) files"
