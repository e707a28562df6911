#!/usr/bin/env bash
# Writes a PNG of one of Wingdock's windows:
#   tools/screenshot.sh [--scale PERCENT] <intro|fs9|fsx> <output.png>
# At a scale other than 100 (125, 150, 175 or 200), Wingdock runs in a fresh copy of the
# build's Wine prefix with that display scaling; the prefix itself is left as it is.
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
source "$here/wine-env.sh"
"$here/build.sh" wingdock_screenshot
wingdock_ensure_display
wingdock_ensure_prefix
if ((percent != 100)); then
  # A fresh copy, so it holds what the prefix holds now (the simulators' folders, say).
  wingdock_use_scaled_prefix $((96 * percent / 100)) fresh
  # Run from the copy's own folder where it was run from inside the prefix (its drive C:).
  if [[ $PWD == "$WINGDOCK_UNSCALED_PREFIX"/* ]]; then
    cd "$WINEPREFIX${PWD#"$WINGDOCK_UNSCALED_PREFIX"}"
  fi
fi
# Wine sees the Linux file system as drive Z:.
"$WINGDOCK_WINE" "$WINGDOCK_BUILD/tools/wingdock_screenshot.exe" "$which" "Z:${output//\//\\}"
echo "Wrote $output"
