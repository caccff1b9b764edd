# appstreamcli on the installed AppStream record, alone and with the files it names.
source "$(dirname "$0")/common.sh"
need appstreamcli
install_into "$work/prefix"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$LUMICOR_APP_ID.metainfo.xml" || fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$work/prefix" || fail "appstreamcli validate-tree"
