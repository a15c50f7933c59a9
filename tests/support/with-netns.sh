#!/bin/sh
# Runs a test in a private network namespace with a veth pair of its own (10.77.0.1 and
# 10.77.0.2): ICE ignores loopback, and a test must never reach the machine's own interfaces.
# Nothing it sends can leave the namespace. Needs root (CI runs as root); elsewhere the test is
# told so through VESK_NETNS_UNAVAILABLE and skips with that message. Inside, VESK_NETNS_ADDRESS
# names the first address: a server the test starts (a stand-in) listens there.
if [ "${VESK_IN_NETNS:-}" = 1 ]; then
  ip link set lo up &&
    ip link add vtest0 type veth peer name vtest1 &&
    ip addr add 10.77.0.1/24 dev vtest0 && ip addr add 10.77.0.2/24 dev vtest1 &&
    ip link set vtest0 up && ip link set vtest1 up || {
    echo "with-netns: could not set up the veth pair" >&2
    exit 1
  }
  VESK_NETNS_ADDRESS=10.77.0.1 exec "$@"
fi
if [ "$(id -u)" = 0 ] && command -v unshare >/dev/null && command -v ip >/dev/null &&
  unshare -n true 2>/dev/null; then
  VESK_IN_NETNS=1 exec unshare -n "$0" "$@"
fi
VESK_NETNS_UNAVAILABLE="a private network namespace needs root, unshare and ip" exec "$@"
