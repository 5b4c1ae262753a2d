#!/usr/bin/env bash
# Sets up, builds and runs every test without a display: every test binary and every committed
# fuzz input first under the address and undefined-behaviour sanitizers with leak checking, then
# the whole suite on the normal build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
asan_build=${ASAN_BUILD_DIR:-$root/build-asan}
jobs=${JOBS:-$(nproc)}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen

cmake -S "$root" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRO_SANITIZE=ON >/dev/null
cmake --build "$asan_build" --parallel "$jobs"

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
# Only what the system's libraries keep for good is suppressed; see the file.
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
export logs

# Runs one sanitized command with its output kept aside, shown only when it fails. A hang fails
# too, rather than holding up the run.
sanitized() {
    local name=$1
    shift
    if timeout 600 "$@" >"$logs/$name.log" 2>&1; then
        echo "sanitized: $name"
    else
        echo "FAILED under the sanitizers: $name"
        cat "$logs/$name.log"
        return 1
    fi
}
export -f sanitized

# Each test binary runs whole, once, so that a fault left by one test and hit by a later one
# shows too. The binaries run side by side, as ctest runs them on the normal build.
status=0
xargs -a "$asan_build/test_binaries.txt" -d '\n' -P "$jobs" -I {} \
    bash -c 'sanitized "$(basename "$1")" "$1" --gtest_brief=1' _ {} || status=1

# Every committed fuzz input and reproducer.
for corpus in "$root"/fuzz/corpus/*/; do
    name=$(basename "$corpus")
    tls=1
    # The leak checker misreads a thread-local block of the threads this replay's picture
    # conversions leave (it stops with a fault of its own): here it checks without walking
    # thread-local storage.
    [ "$name" = picture_readers ] && tls=0
    LSAN_OPTIONS=$LSAN_OPTIONS:use_tls=$tls sanitized "replay_$name" \
        "$asan_build/fuzz/${name}_replay" "$corpus" "$root/fuzz/reproducers/$name" || status=1
done
((status == 0))

cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 300

# The X11 selection exists only under xcb: the selection test runs again in a virtual X server,
# in both builds.
if command -v xvfb-run >/dev/null; then
    echo "under xcb: edit_selection_test"
    xvfb-run -a env QT_QPA_PLATFORM=xcb "$build/tests/components/edit/edit_selection_test" \
        --gtest_brief=1
    sanitized edit_selection_test_xcb xvfb-run -a env QT_QPA_PLATFORM=xcb \
        "$asan_build/tests/components/edit/edit_selection_test" --gtest_brief=1
fi
