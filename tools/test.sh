#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test
# under Wine through CTest. Exits with CTest's status.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/setup.sh" || exit 1
export WINGDOCK_PREFIX_KIND=test
source "$here/wine-env.sh"
"$here/build.sh" || exit 1
wingdock_ensure_display
wingdock_ensure_prefix
wingdock_hold_desktop
cd "$WINGDOCK_BUILD"
# Serial: some tests map drive letters in the shared prefix.
ctest --output-on-failure --timeout 300 "$@" {WINGDOCK_DESKTOP_HOLD}>&-
status=$?
exit $status
