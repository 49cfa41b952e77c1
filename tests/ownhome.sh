#!/bin/sh
# Runs one test program with a home, XDG folders and a temporary folder of its own, made in a
# fresh folder below the caller's temporary folder and removed when the test ends, whatever its
# result. What a test or the tools it starts keep for the user (the file dialog's history,
# LibreOffice's settings cache, Qt's runtime folder, the instance lock, stray temporary files)
# goes there and never into the user's home or a fixed name in /tmp. The test's exit code is
# kept.
#
#   ownhome.sh TEST_PROGRAM [ARGUMENTS...]
base=$(mktemp -d "${TMPDIR:-/tmp}/sevrin-test-XXXXXX") || exit 1
cleanup() { rm -rf "$base"; }
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The base is entered by the unprivileged user that some tests run the driver as (it lists
# nothing); its temporary folder is shared as /tmp is; everything else is the user's alone.
chmod 0711 "$base" || exit 1
mkdir -m 0700 "$base/home" "$base/config" "$base/cache" "$base/data" "$base/state" \
    "$base/runtime" || exit 1
mkdir -m 1777 "$base/tmp" || exit 1

HOME="$base/home"
XDG_CONFIG_HOME="$base/config"
XDG_CACHE_HOME="$base/cache"
XDG_DATA_HOME="$base/data"
XDG_STATE_HOME="$base/state"
XDG_RUNTIME_DIR="$base/runtime"
TMPDIR="$base/tmp"
# The mark by which a test program knows it has its folders (a test started without it runs
# itself through this script; tests/ownfolders.cpp).
SEVRIN_TEST_FOLDERS="$base"
export HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_RUNTIME_DIR TMPDIR \
    SEVRIN_TEST_FOLDERS

# In the background so that a stop signal reaches this shell at once: the test is stopped
# with it and the folder still goes away.
"$@" &
child=$!
trap 'kill -TERM "$child" 2>/dev/null; wait "$child"; exit 129' HUP
trap 'kill -TERM "$child" 2>/dev/null; wait "$child"; exit 130' INT
trap 'kill -TERM "$child" 2>/dev/null; wait "$child"; exit 143' TERM
wait "$child"
