#!/usr/bin/env bash
# The scaled twin of the test prefix: a run at one display scaling starts at that scaling
# whatever an earlier run left in the twin's registry, and a switch that fails says why.
# Usage: scaled_prefix_test.sh DPI_TESTS_EXE (WINGDOCK_BUILD names the build folder).
set -uo pipefail
tests=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINGDOCK_PREFIX_KIND=test
source "$here/../../tools/wine-env.sh"
failed=0
fail() {
  echo "FAILED: $*"
  failed=$((failed + 1))
}

# Ends the twin's server so that what was set is saved and read afresh.
end_server() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
}

# 1. A run ended after it set 192 but before anything noted it: the registry holds 192.
wingdock_use_scaled_prefix 96 >&2 || fail "could not switch the twin to 96 DPI"
end_server
"$WINGDOCK_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 </dev/null
wineserver -w
[[ $(wingdock_saved_dpi "$WINEPREFIX") == 192 ]] || fail "the twin's registry does not read back as 192 DPI"
WINEPREFIX=$WINGDOCK_UNSCALED_PREFIX
if ! WINGDOCK_TEST_DPI=96 "$here/../../tools/wine-run-scaled.sh" "$tests" \
  --gtest_filter=AtDpi.WineRunsAtTheAskedDpi >/dev/null; then
  fail "a run at 96 DPI after one that left 192 behind did not run at 96"
fi

# 2. A switch that fails says what failed and the system's own words.
export WINEPREFIX=$WINGDOCK_UNSCALED_PREFIX-scaled
message=$(wingdock_set_dpi "not-a-number" 2>&1 >/dev/null)
status=$?
[[ $status -ne 0 ]] || fail "a switch to a DPI that is no number was reported as done"
[[ $message == *"Could not set the display scaling"*"not-a-number DPI"*"reg add failed, saying: "?* ]] ||
  fail "the failed switch did not say why: '$message'"
[[ $message != *"saying: nothing"* ]] || fail "the failed switch hid reg's own words: '$message'"

end_server
if ((failed)); then
  echo "$failed failed"
  exit 1
fi
echo "the scaled prefix starts at the asked DPI and says why a switch failed"
