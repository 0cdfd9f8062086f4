#!/usr/bin/env bash
# Builds every target (plug-ins, tests, benchmarks) and runs all tests, first in Release, then
# again built with AddressSanitizer and UndefinedBehaviorSanitizer; the unit tests also run under
# ThreadSanitizer.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-deps.sh"

export CCACHE_SLOPPINESS=time_macros CCACHE_BASEDIR="$root"

run_ctest() {
    local build="$1"
    # Windowed tests need an X server; the rest run without one.
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
}

cd "$root"
cmake --preset release
cmake --build --preset release -j "$jobs"
run_ctest "$root/build/release"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions="$root/tests/sanitizers/ubsan.supp" \
    run_ctest "$root/build/asan"

# Unit tests once more under ThreadSanitizer: the audio, message and host threads share data
# through atomics and hand-overs only.
cmake --preset tsan
cmake --build --preset tsan -j "$jobs" --target ombrel_tests
TSAN_OPTIONS=halt_on_error=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$root/build/tsan" --output-on-failure -j "$jobs" --timeout 600 -L unit
