#!/usr/bin/env bash
# Configures (first time) and builds everything into build/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
if [[ ! -f $WINGDOCK_BUILD/build.ninja ]]; then
  cmake -S "$WINGDOCK_ROOT" -B "$WINGDOCK_BUILD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$WINGDOCK_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$WINGDOCK_BUILD" -- -j"$(nproc)" "$@"
