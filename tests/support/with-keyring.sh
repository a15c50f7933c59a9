#!/bin/sh
# Runs a command inside a private D-Bus session with an unlocked gnome-keyring (Secret Service),
# whose login keyring lives in the scratch XDG_DATA_HOME.
set -u
exec dbus-run-session -- sh -c 'echo kolvani-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' sh "$@"
