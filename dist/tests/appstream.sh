# appstreamcli on the installed AppStream record, alone and with the files it names.
source "$(dirname "$0")/common.sh"
need appstreamcli
install_into "$work/prefix"
# Without the network, and with it where there is one: no URL to check either way.
for net in --no-net ""; do
    out=$(appstreamcli validate $net "$work/prefix/share/metainfo/$LUMICOR_APP_ID.metainfo.xml" 2>&1) \
        || fail "appstreamcli validate $net: $out"
    echo "$out"
    ! grep -qE '^W: ' <<<"$out" || fail "appstreamcli validate $net warned"
done
appstreamcli validate-tree --no-net "$work/prefix" || fail "appstreamcli validate-tree"
