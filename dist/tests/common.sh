# Shared by the checks of the installed files: run as `check.sh BUILD WORK`,
# where WORK is the check's own folder, emptied first.
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd -P)
: "${CMAKE:=cmake}"

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

# Exit 77, which CTest counts as skipped, when a tool is missing.
need()
{
    command -v "$1" >/dev/null || {
        echo "skipped: $1 is not installed (tools/install-deps.sh installs it)"
        exit 77
    }
}

install_into()
{
    "$CMAKE" --install "$build" --prefix "$1" >"$work/install.log" 2>&1 || {
        cat "$work/install.log"
        fail "cmake --install into $1"
    }
}

# Every file that an install holds, under its prefix.
expected_files()
{
    sort <<EOF2
bin/lumicor
bin/lumicor-cli
libexec/lumicor/lumicor-cli-render
share/applications/$LUMICOR_APP_ID.desktop
share/bash-completion/completions/lumicor-cli
share/doc/lumicor/changelog.gz
share/doc/lumicor/copyright
share/icons/hicolor/128x128/apps/$LUMICOR_APP_ID.png
share/icons/hicolor/256x256/apps/$LUMICOR_APP_ID.png
share/icons/hicolor/48x48/apps/$LUMICOR_APP_ID.png
share/icons/hicolor/scalable/apps/$LUMICOR_APP_ID.svg
share/lumicor/cmf1931.dat
share/man/man1/lumicor-cli.1.gz
share/man/man1/lumicor.1.gz
share/metainfo/$LUMICOR_APP_ID.metainfo.xml
share/mime/packages/$LUMICOR_APP_ID.xml
EOF2
}
