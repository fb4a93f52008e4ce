#!/bin/sh
# The simulator reads the remote settings' values but never fetches them: neither the HTTP
# client nor libcurl may be linked into it (loading libcurl and its libraries costs every run
# milliseconds).
# usage: links_no_network.sh PATH_TO_TILEVO_SIM
set -eu
needed=$(objdump -p "$1" | awk '/NEEDED/ && /libcurl/ { print $2 }')
http=$(nm -C "$1" | grep -E ' engine::Http(Worker)?::' | head -5 || true)
if [ -n "$needed$http" ]; then
    echo "tilevo-sim links the network:" >&2
    [ -z "$needed" ] || echo "$needed" >&2
    [ -z "$http" ] || echo "$http" >&2
    exit 1
fi
echo "tilevo-sim links neither the HTTP client nor libcurl"
