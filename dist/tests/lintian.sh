# lintian on the package that dist_package built: no errors.
source "$(dirname "$0")/common.sh"
need lintian
deb=$(ls "$3"/lumicor_*.deb 2>/dev/null | head -n 1 || true)
[ -n "$deb" ] || {
    echo "skipped: no package in $3 (dist_package builds it, and was skipped)"
    exit 77
}
lintian --fail-on error --display-info "$deb" || fail "lintian found errors in $deb"
