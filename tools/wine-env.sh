# Sourced by the other scripts: where things live and how Wine is started.
# Keeps Wine in a prefix of the project's own, never ~/.wine.
WINGDOCK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WINGDOCK_BUILD=${WINGDOCK_BUILD:-$WINGDOCK_ROOT/build}
# The tests get a prefix of their own (WINGDOCK_PREFIX_KIND=test), set up with test
# drives and without window-manager waits, and so does the benchmark
# (WINGDOCK_PREFIX_KIND=bench), without the waits; the program runs in the plain one. The
# screenshots (WINGDOCK_PREFIX_KIND=screenshots) always get theirs, which holds nothing but
# what tools/screenshot.sh lays out: fonts or settings added to another prefix would show.
case ${WINGDOCK_PREFIX_KIND:-} in
  test) export WINEPREFIX=${WINGDOCK_WINEPREFIX:-$WINGDOCK_BUILD/wineprefix-test} ;;
  screenshots) export WINEPREFIX=$WINGDOCK_BUILD/wineprefix-screenshots ;;
  bench) export WINEPREFIX=$WINGDOCK_BUILD/wineprefix-bench ;;
  *) export WINEPREFIX=${WINGDOCK_WINEPREFIX:-$WINGDOCK_BUILD/wineprefix} ;;
esac
export WINEDEBUG=-all
# No Mono or Gecko installer; a crashing program exits instead of starting the debugger.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export WINEARCH=win64
WINGDOCK_WINE=/usr/lib/wine/wine64
[[ -x $WINGDOCK_WINE ]] || WINGDOCK_WINE=$(command -v wine64 || command -v wine)

# Runs a test program under Wine, passing its output and exit status through. Under load,
# Wine now and then ends a program before the program's own code runs: it exits at once
# and writes nothing to stdout. Every test program writes there first (GoogleTest's header,
# or its test list), so an empty stdout means no test ran; that is neither a pass nor a
# test's failure. It is said on stderr as what it is, with Wine's exit code, and the
# program is started again, three times in all.
wingdock_run_test_program() {
  local out status attempt
  out=$(mktemp "${TMPDIR:-/tmp}/wingdock-test-out.XXXXXX") || return 1
  for attempt in 1 2 3; do
    "$WINGDOCK_WINE" "$@" | tee "$out"
    status=${PIPESTATUS[0]}
    if [[ -s $out ]]; then
      rm -f "$out"
      return "$status"
    fi
    printf 'Wine ended %s before it started (exit code %s, attempt %s of 3, load %s): no test ran.\n' \
      "$(basename "$1")" "$status" "$attempt" "$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null)" >&2
  done
  rm -f "$out"
  echo "The test program never started under Wine; see the lines above." >&2
  return 125
}

# Keeps the prefix's Wine desktop open while the calling script runs. Wine closes a desktop
# about a second after the last program on it has ended, and the next program to start opens
# it again, which takes one to three seconds under load; the tests start some 300 programs one
# after another, and a program that starts just as the desktop closes is the likeliest cause
# of the start-up deaths above. cmd.exe, reading from a pipe this shell holds open, stays on
# the desktop until the shell ends. Commands run after this must close the pipe's end for
# themselves ({WINGDOCK_DESKTOP_HOLD}>&-): a Wine service one of them starts would inherit it
# and keep cmd.exe waiting after the shell has ended. The display comes first: a desktop
# opened without one is kept by the prefix's server, and no program started there later can
# make a window.
wingdock_hold_desktop() {
  wingdock_ensure_display
  exec {WINGDOCK_DESKTOP_HOLD}> >(exec "$WINGDOCK_WINE" cmd.exe >/dev/null 2>&1)
}

# Creates the prefix on first use.
wingdock_ensure_prefix() {
  if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "Creating the Wine prefix in $WINEPREFIX (first use only)..."
    mkdir -p "$WINEPREFIX"
    "$WINGDOCK_WINE" wineboot --init >/dev/null 2>&1 || true
    wineserver -w
  fi
  case ${WINGDOCK_PREFIX_KIND:-} in
    test) wingdock_prepare_test_prefix ;;
    screenshots | bench) wingdock_prepare_unmanaged_prefix ;;
  esac
  wingdock_start_server
}

# Keeps the prefix's Wine server alive between the many short test processes, and starts
# Wine's background services (and its desktop, when a display is set) now, detached from
# any pipe: a service started by a test would inherit the test's output pipe and keep
# CTest waiting for it to close.
wingdock_start_server() {
  wineserver -p 30 >/dev/null 2>&1 </dev/null || true
  "$WINGDOCK_WINE" cmd.exe /c exit 0 >/dev/null 2>&1 </dev/null || true
}

# Test drives and settings, in the test prefix only.
wingdock_prepare_test_prefix() {
  # Drive Y: is a folder of the build tree, so tests have a drive root of their own.
  mkdir -p "$WINGDOCK_BUILD/test-drive-y"
  ln -sfn "$WINGDOCK_BUILD/test-drive-y" "$WINEPREFIX/dosdevices/y:"
  local marker=$WINEPREFIX/.wingdock-test-settings
  [[ -f $marker ]] && return
  # Wine reads its drives and driver settings when its server starts, so a server
  # already running is stopped once to see them.
  wineserver -k >/dev/null 2>&1 || true
  # Drive X: is a disc drive with no disc in it: listed as a CD-ROM drive, but nothing
  # is behind it, so tests can choose a drive that is not ready.
  ln -sfn "$WINGDOCK_BUILD/test-drive-x-no-disc" "$WINEPREFIX/dosdevices/x:"
  "$WINGDOCK_WINE" reg add 'HKLM\Software\Wine\Drives' /v x: /d cdrom /f >/dev/null 2>&1 </dev/null || true
  wingdock_leave_windows_unmanaged
  wineserver -w
  touch "$marker"
}

# Windows not managed by a window manager: with none running (Xvfb), Wine would otherwise
# wait two seconds for each closed window to be withdrawn.
# A failure is said on stderr with reg's own words; the windows then only close slower.
wingdock_leave_windows_unmanaged() {
  local output
  if ! output=$("$WINGDOCK_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f 2>&1 </dev/null); then
    echo "Could not leave the windows of the Wine prefix $WINEPREFIX unmanaged (each window's close will" \
      "wait two seconds): reg add failed, saying: ${output:-nothing}" >&2
  fi
}

# Settings in the screenshots' and the benchmark's prefixes, made once: no window waits
# two seconds at its close for a window manager that isn't there.
wingdock_prepare_unmanaged_prefix() {
  local marker=$WINEPREFIX/.wingdock-unmanaged-settings
  [[ -f $marker ]] && return
  wingdock_leave_windows_unmanaged
  touch "$marker"
}

# Switches WINEPREFIX to the scaled twin of the current prefix ("<prefix>-scaled"), with
# its display scaling (LogPixels) set to $1 dots per inch: 96 is 100%, 120 125%, 144 150%,
# 192 200% (empty: as it is). Wine 8 gives every process that DPI, read when the prefix's
# server starts, so changing it means restarting that server; the twin has a server of its
# own and the prefix it copies is never changed. The twin is a copy made on first use (or
# afresh when $2 is "fresh"). Whether to switch is decided by the scaling the twin's
# registry holds, not by a note of the last switch: a run ended part-way through a switch
# leaves the registry at one value and any note at another.
wingdock_use_scaled_prefix() {
  local dpi=$1 base=$WINEPREFIX
  local scaled=$base-scaled
  WINGDOCK_UNSCALED_PREFIX=$base
  if [[ ${2:-} == fresh || ! -f $scaled/.wingdock-scaled-copy ]]; then
    wingdock_ensure_prefix
    WINEPREFIX=$scaled wineserver -k >/dev/null 2>&1 || true
    rm -rf "$scaled"
    cp -a "$base" "$scaled.partial"
    touch "$scaled.partial/.wingdock-scaled-copy"
    mv "$scaled.partial" "$scaled"
  fi
  export WINEPREFIX=$scaled
  if [[ -n $dpi && $(wingdock_saved_dpi "$scaled") != "$dpi" ]]; then
    wingdock_set_dpi "$dpi" || wingdock_set_dpi "$dpi" || return 1
  fi
  # As for the prefix itself.
  wingdock_start_server
}

# The display scaling saved in the registry of the prefix $1 (its server writes the file
# when it ends): LogPixels under HKCU\Control Panel\Desktop, in dots per inch, or 96 (Wine's
# own) when none is set.
wingdock_saved_dpi() {
  local value
  value=$(awk '/^\[/ { inside = /^\[Control Panel\\\\Desktop\]/; next }
               inside && /^"LogPixels"=dword:/ { sub(/^"LogPixels"=dword:/, ""); print; exit }' \
    "$1/user.reg" 2>/dev/null)
  if [[ $value =~ ^[0-9a-fA-F]{1,8}$ ]]; then
    echo $((16#$value))
  else
    echo 96
  fi
}

# Sets the display scaling of the current prefix to $1 dots per inch, with its server
# stopped before and ended after, so the value is saved and the next start reads it.
# A failure says why on stderr and returns 1.
wingdock_set_dpi() {
  local dpi=$1 output saved
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  if ! output=$("$WINGDOCK_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    2>&1 </dev/null); then
    echo "Could not set the display scaling of the Wine prefix $WINEPREFIX to $dpi DPI: reg add failed," \
      "saying: ${output:-nothing}" >&2
    return 1
  fi
  wineserver -w
  saved=$(wingdock_saved_dpi "$WINEPREFIX")
  if [[ $saved != "$dpi" ]]; then
    echo "Could not set the display scaling of the Wine prefix $WINEPREFIX to $dpi DPI: reg add said it" \
      "did, but once its server ended the prefix's user.reg held $saved DPI." >&2
    return 1
  fi
}

# Starts a virtual X display when none exists; stops it when the shell exits.
wingdock_ensure_display() {
  if [[ -n ${DISPLAY:-} ]]; then
    return
  fi
  local n=${WINGDOCK_DISPLAY_NUMBER:-}
  if [[ -z $n ]]; then
    for n in $(seq 90 140); do
      [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || break
    done
  fi
  # Large enough for a window at 200% display scaling (1296 x 1008 pixels of client area).
  Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
  WINGDOCK_XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 1 100); do
    [[ -e /tmp/.X11-unix/X$n ]] && break
    sleep 0.05
  done
  echo "No X display was set: started a virtual one (Xvfb) on $DISPLAY."
  trap wingdock_stop_display EXIT
}

wingdock_stop_display() {
  if [[ -n ${WINGDOCK_XVFB_PID:-} ]]; then
    # Wine processes must go before their display does: the prefix's and its scaled twin's.
    local base=${WINGDOCK_UNSCALED_PREFIX:-$WINEPREFIX}
    WINEPREFIX=$base-scaled wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$base wineserver -k >/dev/null 2>&1 || true
    kill "$WINGDOCK_XVFB_PID" 2>/dev/null || true
    wait "$WINGDOCK_XVFB_PID" 2>/dev/null || true
  fi
}
