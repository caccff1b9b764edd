# lintian on the package that dist_package built: no errors or warnings.
source "$(dirname "$0")/common.sh"
need lintian
deb=$(ls "$3"/lumicor_*.deb 2>/dev/null | head -n 1 || true)
[ -n "$deb" ] || {
    echo "skipped: no package in $3 (dist_package builds it, and was skipped)"
    exit 77
}
out=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || fail "lintian found errors or warnings in $deb: $out"
echo "$out"
