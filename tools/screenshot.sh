#!/usr/bin/env bash
# Writes a PNG of one of Wingdock's windows, the same on every machine, from any folder:
#   tools/screenshot.sh [--scale PERCENT] <intro|fs9|fsx> <output.png>
# Wingdock runs in the screenshots' own Wine prefix (build/wineprefix-screenshots), beside
# FS2004's and FSX's stock folders, laid out afresh in C:\Program Files (x86)\Microsoft Games
# and recorded in the registry as their setups record them, and is started in that folder,
# with its lists drawn in DejaVu Sans (tools/ScreenshotPrefix.cpp does both).
# At a scale other than 100 (125, 150, 175 or 200), it runs in that prefix's scaled twin,
# set to that display scaling.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
percent=100
if [[ ${1:-} == --scale ]]; then
  percent=${2:-}
  shift 2 || true
fi
if [[ $# -ne 2 || ! $1 =~ ^(intro|fs9|fsx)$ || ! $percent =~ ^[0-9]+$ ]] || ((percent < 100 || percent > 300)); then
  echo "usage: tools/screenshot.sh [--scale PERCENT] <intro|fs9|fsx> <output.png>" >&2
  exit 2
fi
which=$1
output=$(realpath -m "$2")
mkdir -p "$(dirname "$output")"
"$here/setup.sh"
export WINGDOCK_PREFIX_KIND=screenshots
source "$here/wine-env.sh"
"$here/build.sh" wingdock_screenshot
wingdock_ensure_display
wingdock_ensure_prefix
if ((percent != 100)); then
  wingdock_use_scaled_prefix $((96 * percent / 100))
fi
# Only what the simulators' setups install shows in the lists: nothing left from before.
rm -rf "$WINEPREFIX/drive_c/Program Files (x86)/Microsoft Games"
# Wine sees the Linux file system as drive Z:.
"$WINGDOCK_WINE" "$WINGDOCK_BUILD/tools/wingdock_screenshot.exe" "$which" "Z:${output//\//\\}"
echo "Wrote $output"
