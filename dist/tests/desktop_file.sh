# desktop-file-validate on the installed desktop file: no errors or warnings.
# Hints are advice: the three main categories Graphics, Science and Education give one.
source "$(dirname "$0")/common.sh"
need desktop-file-validate
install_into "$work/prefix"
out=$(desktop-file-validate "$work/prefix/share/applications/$LUMICOR_APP_ID.desktop" 2>&1) \
    || fail "desktop-file-validate: $out"
echo "$out"
! grep -qE ': (error|warning):' <<<"$out" || fail "desktop-file-validate reported the above"
