#!/usr/bin/env bash
# Installs what is missing, builds the plug-ins in Release and installs them for this user:
# ~/.vst3/Ombrel.vst3 and ~/.vst/Ombrel.so.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/install"

"$root/scripts/install-deps.sh"

export CCACHE_SLOPPINESS=time_macros CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DOMBREL_BUILD_TESTS=OFF -DOMBREL_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target Ombrel_VST3 Ombrel_VST

artefacts="$build/plugin/Ombrel_artefacts/Release"
mkdir -p "$HOME/.vst3" "$HOME/.vst"
rm -rf "$HOME/.vst3/Ombrel.vst3"
cp -R "$artefacts/VST3/Ombrel.vst3" "$HOME/.vst3/"
cp "$artefacts/VST/Ombrel.so" "$HOME/.vst/Ombrel.so"

echo "Installed $HOME/.vst3/Ombrel.vst3 and $HOME/.vst/Ombrel.so"
