#!/usr/bin/env bash
# The run command: installs what is missing, builds and starts Wingdock.exe.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/setup.sh" || exit 1
source "$here/wine-env.sh"
"$here/build.sh" Wingdock || exit 1
wingdock_ensure_display
wingdock_ensure_prefix
"$WINGDOCK_WINE" "$WINGDOCK_BUILD/Wingdock.exe"
