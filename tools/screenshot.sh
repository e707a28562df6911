#!/usr/bin/env bash
# Writes a PNG of one of Wingdock's windows: tools/screenshot.sh <intro|fs9|fsx> <output.png>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ $# -ne 2 || ! $1 =~ ^(intro|fs9|fsx)$ ]]; then
  echo "usage: tools/screenshot.sh <intro|fs9|fsx> <output.png>" >&2
  exit 2
fi
which=$1
output=$(realpath -m "$2")
mkdir -p "$(dirname "$output")"
"$here/setup.sh"
source "$here/wine-env.sh"
"$here/build.sh" wingdock_screenshot
wingdock_ensure_display
wingdock_ensure_prefix
# Wine sees the Linux file system as drive Z:.
"$WINGDOCK_WINE" "$WINGDOCK_BUILD/tools/wingdock_screenshot.exe" "$which" "Z:${output//\//\\}"
echo "Wrote $output"
