#!/usr/bin/env bash
# Builds Quillmere (Release) and starts it; a project file may follow.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
qm_install_packages "${QM_PACKAGES[@]}"

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Quillmere needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  exit 1
fi
exec "$build/quillmere" "$@"
