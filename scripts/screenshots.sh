#!/bin/sh
# Renders Ombrel's editor (dark and light themes), the presets browser, the save window and the
# preferences window with its language list open to PNG files under Xvfb. The pictures come from the built Ombrel.vst3 as a host shows it: the host test
# loads the plug-in, opens its editor in a window, clicks through the X server and reads the
# window's pixels back from it.
# Usage: scripts/screenshots.sh [output folder] (default docs/screenshots)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/docs/screenshots"}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac

export CCACHE_SLOPPINESS=time_macros CCACHE_BASEDIR="$root"
cd "$root"
[ -d build/release ] || cmake --preset release
cmake --build --preset release -j 4 --target Ombrel_VST3 Ombrel_VST ombrel_host_tests

mkdir -p "$out"
OMBREL_SCREENSHOT_DIR="$out" xvfb-run -a -s "-screen 0 1280x1024x24" \
    ./build/release/tests/ombrel_host_tests_artefacts/Release/ombrel_host_tests \
    --gtest_filter='HostScreenshots.*'
ls -l "$out"/*.png
