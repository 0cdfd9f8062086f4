#!/usr/bin/env bash
# Builds every target (plug-ins, tests, benchmarks) and runs all tests, first in Release, then
# again built with AddressSanitizer and UndefinedBehaviorSanitizer, then with ThreadSanitizer.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-deps.sh"

export CCACHE_SLOPPINESS=time_macros CCACHE_BASEDIR="$root"
# The sanitizer builds carry debug information, for which ccache also hashes the build folder
# unless told not to: without this a clone in another folder recompiles them in full. The cost:
# a cached object's debug information names the build folder of the clone that compiled it.
export CCACHE_NOHASHDIR=1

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

# Unit and host tests once more under ThreadSanitizer: the audio, message and host threads share
# data through atomics and hand-overs only, in-process and in the built plug-ins alike.
cmake --preset tsan
cmake --build --preset tsan -j "$jobs" --target ombrel_tests ombrel_host_tests ombrel_plain_host_tests
TSAN_OPTIONS=halt_on_error=1 run_ctest "$root/build/tsan"
