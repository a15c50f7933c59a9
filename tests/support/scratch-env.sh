#!/bin/sh
# Runs a test with its own HOME, XDG folders and runtime folder, removed afterwards, so that
# tests never see each other's (or the developer's) preferences, keyring or caches.
set -u
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vesk-test.XXXXXX")"
mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/config" "$scratch/data" "$scratch/cache"
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" \
       XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache"
"$@"
status=$?
rm -rf "$scratch"
exit $status
