#!/usr/bin/env bash
# Runs one Windows program in the scaled twin of the project's Wine prefix, with Wine's
# display scaling at WINGDOCK_TEST_DPI dots per inch (as it is when unset): CTest's
# emulator for the tests of the windows at each scaling. The prefix itself stays at 96.
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
# Its messages go to stderr: CTest reads the test list from stdout.
wingdock_use_scaled_prefix "${WINGDOCK_TEST_DPI:-}" >&2 || exit 1
wingdock_run_test_program "$@"
