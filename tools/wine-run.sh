#!/usr/bin/env bash
# Runs one test program under the project's Wine prefix (CTest's emulator).
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wingdock_run_test_program "$@"
