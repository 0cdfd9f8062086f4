#!/bin/sh
# Renders Ombrel's editor (dark and light themes), the presets browser and the save window to PNG
# files under Xvfb. The pictures come from the same editor code the plug-ins are built from,
# painted in-process: a hosted editor draws into its own embedded X window.
# Usage: scripts/screenshots.sh [output folder] (default docs/screenshots)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/docs/screenshots"}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac

export CCACHE_SLOPPINESS=time_macros CCACHE_BASEDIR="$root"
cd "$root"
[ -d build/release ] || cmake --preset release
cmake --build --preset release -j 4 --target ombrel_tests

mkdir -p "$out"
OMBREL_SCREENSHOT_DIR="$out" xvfb-run -a -s "-screen 0 1280x1024x24" \
    ./build/release/tests/ombrel_tests --gtest_filter='OmbrelScreenshots.*'
ls -l "$out"/*.png
