#!/usr/bin/env bash
# Runs a test command with a /dev/shm of its own (a private mount namespace,
# in a user namespace where the user is not root). Everything JACK shares
# between the servers and clients of a machine lies there: the table of eight
# servers, the servers' sockets and shared memory, and the metadata database
# that every client opens. Tests running side by side, or a server some
# other run left behind, then cannot fill the table, take a socket's name or
# rebuild the database under a running client (which ends it by SIGBUS).
# Where no namespace can be made, the command runs as it is, and says so.
# Usage: own_dev_shm.sh command [arguments...]
set -euo pipefail

inner='mount -t tmpfs -o mode=1777 fretlark-shm /dev/shm && exec "$@"'
if [ "$(id -u)" -eq 0 ]; then
  namespace=(unshare --mount --propagation private)
else
  namespace=(unshare --user --map-root-user --mount --propagation private)
fi
if "${namespace[@]}" sh -c "$inner" probe true 2>/dev/null; then
  exec "${namespace[@]}" sh -c "$inner" own-dev-shm "$@"
fi
echo "own_dev_shm.sh: no mount namespace here; $1 shares /dev/shm with the whole machine" >&2
exec "$@"
