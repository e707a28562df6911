#!/usr/bin/env bash
# The copy benchmark. Generates two add-ons once (many small files, large files),
# each also packed into a stored and a deflated zip archive, and an FSX root, then
# times as whole processes, after a warm-up, over several runs each starting from a
# clean destination:
#   InstallAddon                 install_addon_bench.exe under Wine, from the folder
#   InstallAddon (as a package)  the small add-on laid out like FSX's folders, recognised and installed
#   InstallAddon (stored zip)    the same, from the stored archive's folder
#   InstallAddon (deflated zip)  the same, from the deflated archive's folder
#   unzip + InstallAddon         native unzip of each archive, then InstallAddon from what it unpacked
#   CopyFolder                   Scripting.FileSystemObject's CopyFolder through Wine's cscript
#   xcopy                        Wine's xcopy /E /I /Y /Q
#   cp -r                        native Linux copy, the floor
# and prints each median with its ratio to InstallAddon, whether InstallAddon takes
# at most half of CopyFolder's time on both add-ons, and whether installing from the
# deflated zip takes at most 1.5 times installing from the folder and less than
# unzipping it and installing what was unpacked. Then it installs the small
# add-on through the real FSX window (window_gap_bench.exe) and prints the longest time
# the window's thread went without answering a message.
# Last, the many-file package: a deflated zip of 30,000 small files laid out like FSX's
# folders (bench/make_package_zip.py). It times DecideInstall alone on it, in-process
# (install_addon_bench.exe --decide), and the real Wingdock.exe's window from another
# process (question_gap_bench.exe) from the INSTALL click to the package question, which
# it answers No; and prints both medians, the window's against its goal of 16 ms.
# And the installed aircraft: an FSX root of 500 aircraft folders, each an aircraft.cfg of
# four variations (bench/make_aircraft_root.py), read by ReadSimulatorAircraft in-process
# (install_addon_bench.exe --aircraft); it prints the median against its goal of one second.
# And the window, probed from another process (window_gap_bench.exe): its longest unanswered
# time while its dialog of installed add-ons opens over 1,000 records of 200 files each, and
# while its add-on list opens the 30,000-file zip; each worst against the goal of 16 ms.
#
# Settings (environment):
#   WINGDOCK_BUILD         build folder (default: build/ in the clone)
#   WINGDOCK_BENCH_DATA    where the generated data lives (default: $WINGDOCK_BUILD/bench-data)
#   WINGDOCK_BENCH_RUNS    timed runs per method (default 5)
#   WINGDOCK_BENCH_ADDONS  add-ons to time (default "small large many aircraft window"; many: the 30,000-file
#                          package; aircraft: reading 500 installed aircraft; window: the window's answers
#                          while its installed add-ons dialog and its add-on list open large ones)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/../tools/setup.sh"
# A prefix of the benchmark's own, where no window waits at its close for a window manager.
export WINGDOCK_PREFIX_KIND=bench
# shellcheck source=SCRIPTDIR/../tools/wine-env.sh
source "$here/../tools/wine-env.sh"
"$here/../tools/build.sh" install_addon_bench window_gap_bench question_gap_bench
wingdock_ensure_display
wingdock_ensure_prefix

data=${WINGDOCK_BENCH_DATA:-$WINGDOCK_BUILD/bench-data}
zips=$data/zips
unzipped=$data/unzipped
python=/usr/bin/python3
[[ -x $python ]] || python=python3
runs=${WINGDOCK_BENCH_RUNS:-5}
addons=${WINGDOCK_BENCH_ADDONS:-small large many aircraft window}
bench_exe=$WINGDOCK_BUILD/bench/install_addon_bench.exe
gap_exe=$WINGDOCK_BUILD/bench/window_gap_bench.exe
question_exe=$WINGDOCK_BUILD/bench/question_gap_bench.exe
root=$data/fsx-root
airplanes=$root/SimObjects/Airplanes
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "WINGDOCK_BENCH_RUNS must be a whole number above 0" >&2; exit 2; }
# The add-ons the copiers and removals time; the many-file package is timed on its own.
copy_addons=()
many=no
aircraft=no
window=no
for name in $addons; do
  case $name in
    small | large) copy_addons+=("$name") ;;
    many) many=yes ;;
    aircraft) aircraft=yes ;;
    window) window=yes ;;
    *) echo "Unknown add-on '$name' (use small, large, many, aircraft, window)" >&2; exit 2 ;;
  esac
done
mkdir -p "$data"

# A Linux path as Wine sees it through drive Z:.
winpath() { local p=${1//\//\\}; echo "Z:$p"; }

# Fills a folder with <count> files of <size> bytes of random content.
make_files() {
  local folder=$1 count=$2 size=$3
  mkdir -p "$folder"
  head -c $((count * size)) /dev/urandom |
    split -b "$size" -a 3 -d --additional-suffix=.bin - "$folder/part"
}

# 5,000 files of 4 KiB in 50 folders; Effects\texture, Effects and Gauges hold
# 100 each so every step of the install runs.
make_small_addon() {
  local a=$1 i
  make_files "$a/Effects/texture" 100 4096
  make_files "$a/Effects" 100 4096
  make_files "$a/Gauges" 100 4096
  for i in $(seq -w 1 47); do make_files "$a/Texture.$i" 100 4096; done
}

# About 400 MB in 400 files: five of 20 MiB, the rest 768 KiB each.
make_large_addon() {
  local a=$1 i
  make_files "$a/Model" 5 $((20 * 1024 * 1024))
  make_files "$a/Effects/texture" 5 $((768 * 1024))
  make_files "$a/Effects" 5 $((768 * 1024))
  make_files "$a/Gauges" 5 $((768 * 1024))
  for i in $(seq -w 1 19); do make_files "$a/Texture.$i" 20 $((768 * 1024)); done
}

addon_folder() {
  case $1 in
    small) echo "$data/addons/SmallFiles" ;;
    large) echo "$data/addons/LargeFiles" ;;
    *) echo "Unknown add-on '$1' (use small, large)" >&2; exit 2 ;;
  esac
}

# Generates an add-on unless a complete one is already there.
ensure_addon() {
  local name=$1 folder
  folder=$(addon_folder "$name")
  if [[ ! -f $data/$name.ready ]]; then
    echo "Generating the $name add-on in $folder (first use only)..."
    rm -rf "$folder"
    "make_${name}_addon" "$folder"
    touch "$data/$name.ready"
  fi
  # An aircraft's folder holds its aircraft.cfg; the window installs nothing else.
  [[ -f $folder/aircraft.cfg ]] || printf '[fltsim.0]\ntitle=Benchmark\n' >"$folder/aircraft.cfg"
}

# The small add-on as a package laid out like FSX's folders: the aircraft folder in
# SimObjects\Airplanes, its Effects and Gauges beside it. It holds the same files the
# aircraft-folder install writes, so the two installs cost the same.
package_of() { echo "$data/addons/${1##*/}-package"; }
ensure_package() {
  local folder package
  folder=$(addon_folder "$1")
  package=$(package_of "$folder")
  if [[ ! -f $data/$1-package.ready ]]; then
    echo "Laying the $1 add-on out as a package (first use only)..."
    rm -rf "$package"
    mkdir -p "$package/SimObjects/Airplanes"
    cp -r "$folder" "$package/SimObjects/Airplanes/"
    cp -r "$folder/Effects" "$folder/Gauges" "$package/"
    touch "$data/$1-package.ready"
  fi
}

# The add-on packed as <kind> (stored or deflated): the archive's path.
zip_of() { echo "$zips/${1##*/}-$2.zip"; }

# Packs an add-on into both archives unless they are already there.
ensure_zips() {
  local folder kind
  folder=$(addon_folder "$1")
  mkdir -p "$zips"
  for kind in stored deflated; do
    if [[ ! -f $data/$1-$kind-zip.ready || ! -f $(zip_of "$folder" "$kind") ]]; then
      echo "Packing the $1 add-on into a $kind zip (first use only)..."
      "$python" "$here/zip_addon.py" "$folder" "$(zip_of "$folder" "$kind")" "$kind"
      touch "$data/$1-$kind-zip.ready"
    fi
  done
}

# An empty FSX root: the folders InstallAddon copies into, nothing else.
fresh_root() {
  rm -rf "$root" "$unzipped"
  mkdir -p "$root/Effects/texture" "$root/Gauges" "$airplanes"
  sync
}

# "<files> files, <bytes> bytes" under a folder; with a depth, only that deep.
tally() {
  find "$1" ${2:+-maxdepth "$2"} -type f -printf '%s\n' |
    awk '{ n++; b += $1 } END { printf "%d files, %d bytes", n, b }'
}

# The copiers. Each copies add-on folder $1 (or its archive) into the root's aircraft folder.
copy_installaddon() { "$WINGDOCK_WINE" "$bench_exe" "$(winpath "$1")" "$(winpath "$root")"; }
# From the add-on's folder inside the archive: <archive>\<add-on folder's name>.
install_from_zip() { "$WINGDOCK_WINE" "$bench_exe" "$(winpath "$(zip_of "$1" "$2")")\\${1##*/}" "$(winpath "$root")"; }
copy_package() { "$WINGDOCK_WINE" "$bench_exe" "$(winpath "$(package_of "$1")")" "$(winpath "$root")" package; }
copy_zipstored() { install_from_zip "$1" stored; }
copy_zipdeflated() { install_from_zip "$1" deflated; }
unzip_then_install() {
  unzip -q "$(zip_of "$1" "$2")" -d "$unzipped" && copy_installaddon "$unzipped/${1##*/}"
}
copy_unzipstored() { unzip_then_install "$1" stored; }
copy_unzipdeflated() { unzip_then_install "$1" deflated; }
copy_copyfolder() {
  "$WINGDOCK_WINE" cscript.exe //nologo "$(winpath "$here/copy_folder.js")" "$(winpath "$1")" "$(winpath "$airplanes")\\"
}
copy_xcopy() { "$WINGDOCK_WINE" xcopy.exe "$(winpath "$1")" "$(winpath "$airplanes/${1##*/}")" /E /I /Y /Q; }
copy_cp() { cp -r "$1" "$airplanes/"; }
all_methods=(installaddon package zipstored zipdeflated unzipstored unzipdeflated copyfolder xcopy cp)
declare -A label=([installaddon]="InstallAddon" [package]="InstallAddon (as a package)" [zipstored]="InstallAddon (stored zip)"
                  [zipdeflated]="InstallAddon (deflated zip)" [unzipstored]="unzip + InstallAddon (stored)"
                  [unzipdeflated]="unzip + InstallAddon (deflated)" [copyfolder]="CopyFolder (cscript)"
                  [xcopy]="xcopy (Wine)" [cp]="cp -r (native)")

# Runs a command named <what>; prints its wall-clock seconds, or its output and fails.
timed() {
  local what=$1 start end
  shift
  start=$(date +%s.%N)
  if ! "$@" >"$data/output.txt" 2>&1; then
    echo "$what failed:" >&2
    cat "$data/output.txt" >&2
    return 1
  fi
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
}

# a / b, to two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Runs one copier from a clean root; prints its wall-clock seconds.
timed_copy() {
  fresh_root
  timed "${label[$1]}" "copy_$1" "$2"
}

# Checks that a copier really copied everything; exits if not.
verify_copy() {
  local method=$1 addon=$2 want got sub
  want=$(tally "$addon")
  got="no folder"
  [[ -d $airplanes/${addon##*/} ]] && got=$(tally "$airplanes/${addon##*/}")
  if [[ $got != "$want" ]]; then
    echo "${label[$method]} copied $got into the aircraft folder; the add-on holds $want." >&2
    exit 1
  fi
  case $method in installaddon | package | *zip*) ;; *) return 0 ;; esac
  for sub in Effects/texture Effects Gauges; do
    want=$(tally "$addon/$sub" 1)
    got=$(tally "$root/$sub" 1)
    if [[ $got != "$want" ]]; then
      echo "InstallAddon copied $got into $sub; the add-on's $sub holds $want directly." >&2
      exit 1
    fi
  done
}

median() {
  printf '%s\n' "$@" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

if ((${#copy_addons[@]} > 0)); then
  echo "Copy benchmark: each copier runs once to warm up (its copy is checked), then $runs timed"
  echo "time(s), each into an empty FSX root; medians in seconds of whole processes. Data in $data."
fi
echo "The machine is shared: load average $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) on $(nproc) cores at the start."
target_lines=()
target_met=yes
zip_lines=()
zip_met=yes
package_lines=()
for name in "${copy_addons[@]}"; do
  ensure_addon "$name"
  ensure_zips "$name"
  methods=("${all_methods[@]}")
  if [[ $name == small ]]; then
    ensure_package "$name"
  else
    methods=("${methods[@]/package}")
    read -r -a methods <<<"${methods[*]}"
  fi
  addon=$(addon_folder "$name")
  echo
  echo "== $name add-on: $(tally "$addon") =="
  echo "Warm-up and check of each copier..."
  for m in "${methods[@]}"; do
    timed_copy "$m" "$addon" >/dev/null
    verify_copy "$m" "$addon"
  done
  declare -A times=()
  for run in $(seq 1 "$runs"); do
    line="run $run/$runs:"
    # Methods take turns within each run, so load from elsewhere falls on all of them.
    for m in "${methods[@]}"; do
      t=$(timed_copy "$m" "$addon")
      times[$m]+=" $t"
      line+="  ${label[$m]} $t"
    done
    echo "$line"
  done
  fresh_root

  declare -A med=()
  for m in "${methods[@]}"; do
    # shellcheck disable=SC2086  # the list of times splits on purpose
    med[$m]=$(median ${times[$m]})
  done
  printf '\n%-32s %10s %24s\n' "copier" "median s" "ratio to InstallAddon"
  for m in "${methods[@]}"; do
    printf '%-32s %10.3f %24.2f\n' "${label[$m]}" "${med[$m]}" "$(ratio "${med[$m]}" "${med[installaddon]}")"
  done
  share=$(ratio "${med[installaddon]}" "${med[copyfolder]}")
  if awk -v a="${med[installaddon]}" -v b="${med[copyfolder]}" 'BEGIN { exit !(a <= 0.5 * b) }'; then
    verdict=met
  else
    verdict=missed
    target_met=no
  fi
  target_lines+=("$name: InstallAddon takes $share of CopyFolder's time ($verdict)")

  zip_share=$(ratio "${med[zipdeflated]}" "${med[installaddon]}")
  unzip_share=$(ratio "${med[zipdeflated]}" "${med[unzipdeflated]}")
  if awk -v z="${med[zipdeflated]}" -v f="${med[installaddon]}" -v u="${med[unzipdeflated]}" \
    'BEGIN { exit !(z <= 1.5 * f && z < u) }'; then
    verdict=met
  else
    verdict=missed
    zip_met=no
  fi
  zip_lines+=("$name: from the deflated zip takes $zip_share of the folder's time and $unzip_share of unzip + install's ($verdict)")
  if [[ -n ${med[package]:-} ]]; then
    package_lines+=("$name: the package takes $(ratio "${med[package]}" "${med[installaddon]}") of the aircraft folder's time")
  fi
  unset times med
done

if ((${#copy_addons[@]} > 0)); then
  echo
  echo "Target: InstallAddon at most 0.5 x CopyFolder on every add-on."
  printf '  %s\n' "${target_lines[@]}"
  echo "Target $( [[ $target_met == yes ]] && echo met || echo "NOT met" )."
  echo
  echo "Target: InstallAddon from the deflated zip at most 1.5 x from the unpacked folder, and less than unzip + InstallAddon."
  printf '  %s\n' "${zip_lines[@]}"
  echo "Target $( [[ $zip_met == yes ]] && echo met || echo "NOT met" )."
  if ((${#package_lines[@]} > 0)); then
    echo
    echo "The same files installed from a package laid out like FSX's folders, against the aircraft folder (same run):"
    printf '  %s\n' "${package_lines[@]}"
  fi
  echo "Load average $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at the end of the copy runs."
fi

# Removing each add-on once installed, against deleting the same files with cmd's rmdir /s
# and del under Wine. Each run starts from a fresh root with the add-on installed.
remove_installaddon() { "$WINGDOCK_WINE" "$bench_exe" --remove "$(winpath "$root")"; }
remove_del() {
  # One cmd process; each path its own argument, so Wine quotes it only where it must.
  "$WINGDOCK_WINE" cmd.exe /c rmdir /s /q "$(winpath "$airplanes/${1##*/}")" "&&" \
    del /q "$(winpath "$root/Effects/texture")\\*" "$(winpath "$root/Effects")\\*.*" "$(winpath "$root/Gauges")\\*.*"
}
declare -A remove_label=([installaddon]="RemoveAddon" [del]="rmdir /s + del (Wine's cmd)")
timed_remove() {
  local method=$1 addon=$2 seconds
  fresh_root
  timed "Install before removing" copy_installaddon "$addon" >/dev/null || return 1
  sync
  seconds=$(timed "${remove_label[$method]}" "remove_$method" "$addon") || return 1
  if [[ -d $airplanes/${addon##*/} || -n $(find "$root/Gauges" -type f) ]]; then
    echo "${remove_label[$method]} left files behind." >&2
    return 1
  fi
  echo "$seconds"
}
((${#copy_addons[@]} == 0)) || printf '\n== removing an installed add-on ==\n'
for name in "${copy_addons[@]}"; do
  addon=$(addon_folder "$name")
  declare -A removals=()
  for run in $(seq 1 "$runs"); do
    line="$name, run $run/$runs:"
    for m in installaddon del; do
      t=$(timed_remove "$m" "$addon")
      removals[$m]+=" $t"
      line+="  ${remove_label[$m]} $t"
    done
    echo "$line"
  done
  # shellcheck disable=SC2086  # the list of times splits on purpose
  a=$(median ${removals[installaddon]})
  # shellcheck disable=SC2086
  b=$(median ${removals[del]})
  printf '%s: RemoveAddon %.3f s, rmdir + del %.3f s: %.2f of its time\n' "$name" "$a" "$b" "$(ratio "$a" "$b")"
  unset removals
done
fresh_root

# Runs a step of the benchmark and prints its output (Wine's own notes on stderr
# are left out); on a failure, prints both on stderr and fails. Under load Wine now and
# then ends a program before the program's own code runs: it fails having written
# nothing at all. That is said as what it is and the step is started again, three times
# in all, as the tests' runner does.
run_step() {
  local attempt
  for attempt in 1 2 3; do
    if "$@" >"$data/output.txt" 2>"$data/errors.txt"; then
      tr -d '\r' <"$data/output.txt"
      return 0
    fi
    if [[ -s $data/output.txt ]]; then
      break
    fi
    echo "Wine ended $(basename "${2:-$1}") before it started (attempt $attempt of 3, load" \
      "$(cut -d' ' -f1-3 /proc/loadavg)); starting it again." >&2
  done
  echo "$* failed:" >&2
  cat "$data/output.txt" "$data/errors.txt" >&2
  return 1
}

# The window's thread while the small add-on installs through the real FSX window.
if [[ " ${copy_addons[*]} " == *" small "* ]]; then
  echo
  echo "== the window during the small add-on's install =="
  gaps=()
  for run in $(seq 1 "$runs"); do
    fresh_root
    line=$(run_step "$WINGDOCK_WINE" "$gap_exe" "$(winpath "$(addon_folder small)")" "$(winpath "$root")")
    echo "run $run/$runs: $line"
    gaps+=("$(sed -n 's/^longest gap: \([0-9.]*\) ms.*/\1/p' <<<"$line")")
  done
  fresh_root
  worst=$(printf '%s\n' "${gaps[@]}" | sort -g | tail -n 1)
  echo "Longest time the window's thread went without answering: $worst ms (target: at most 50 ms)."
fi

# The many-file package: the decision alone, in-process, then the real program's window
# from another process between the INSTALL click and the package question.
many_zip=$zips/ManyFiles-package.zip
# The number of milliseconds that follows <label> in <text>.
figure() { sed -n "s/.*$2 \([0-9.]*\) ms.*/\1/p" <<<"$1" | head -n 1; }
decide() { "$WINGDOCK_WINE" "$bench_exe" --decide "$(winpath "$many_zip")" "$(winpath "$root")"; }
# Wingdock starts in the root's folder, so its root list opens there; the package is on its command line.
ask() { "$WINGDOCK_WINE" "$question_exe" "$(winpath "$many_zip")" "$(winpath "$root")"; }
ensure_many_zip() {
  if [[ ! -f $data/many-package-zip.ready || ! -f $many_zip ]]; then
    echo "Writing the 30,000-file package zip (first use only)..."
    mkdir -p "$zips"
    "$python" "$here/make_package_zip.py" "$many_zip"
    touch "$data/many-package-zip.ready"
  fi
}
if [[ $many == yes ]]; then
  ensure_many_zip
  echo
  echo "== the 30,000-file package zip ($(stat -c %s "$many_zip") bytes, deflated), into an empty FSX root =="
  echo "Load average $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at its start; one warm-up of each, then $runs runs."
  fresh_root
  run_step decide >/dev/null
  run_step ask >/dev/null
  decided=() kept=() asked=()
  for run in $(seq 1 "$runs"); do
    out=$(run_step decide)
    echo "run $run/$runs: $out"
    decided+=("$(figure "$out" "decision:")")
    kept+=("$(figure "$out" "kept:")")
    out=$(run_step ask)
    while read -r line; do echo "run $run/$runs: $line"; done <<<"$out"
    asked+=("$(figure "$(grep '^click to question: ' <<<"$out")" "longest gap")")
    if [[ -n $(find "$root" -type f) ]]; then
      echo "Answering No to the question left files in the root." >&2
      exit 1
    fi
  done
  fresh_root
  worst_asked=$(printf '%s\n' "${asked[@]}" | sort -g | tail -n 1)
  if awk -v w="$worst_asked" 'BEGIN { exit !(w < 16) }'; then verdict=met; else verdict="NOT met"; fi
  echo
  echo "Summary, the 30,000-file package zip ($runs runs; load average $(cut -d' ' -f1-3 /proc/loadavg) at the end):"
  printf "  DecideInstall alone, in-process: median %.1f ms reading the archive's directory, %.1f ms with it kept\n" \
    "$(median "${decided[@]}")" "$(median "${kept[@]}")"
  echo "  (as the window has it once its add-on list has opened the archive)."
  printf "  The window's longest unanswered gap from the INSTALL click to the package question, seen from another\n"
  printf "  process: median %.1f ms, worst %.1f ms. Goal: under 16 ms (one frame at 60 Hz) in every run: %s.\n" \
    "$(median "${asked[@]}")" "$worst_asked" "$verdict"
fi

# The installed aircraft: ReadSimulatorAircraft on a root of 500 aircraft, read whole in each run.
aircraft_root=$data/aircraft-root
read_aircraft() { "$WINGDOCK_WINE" "$bench_exe" --aircraft "$(winpath "$aircraft_root")"; }
if [[ $aircraft == yes ]]; then
  if [[ ! -f $data/aircraft-root.ready || ! -d $aircraft_root ]]; then
    echo "Writing the root of 500 installed aircraft (first use only)..."
    rm -rf "$aircraft_root"
    "$python" "$here/make_aircraft_root.py" "$aircraft_root"
    touch "$data/aircraft-root.ready"
  fi
  echo
  echo "== the installed aircraft: an FSX root of 500 aircraft, 4 variations each =="
  echo "Load average $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at its start; one warm-up, then $runs runs."
  out=$(run_step read_aircraft)
  if [[ $out != *"; 500 aircraft, 2000 variations, 0 unreadable"* ]]; then
    echo "ReadSimulatorAircraft did not find the 500 aircraft: $out" >&2
    exit 1
  fi
  read_times=()
  for run in $(seq 1 "$runs"); do
    out=$(run_step read_aircraft)
    echo "run $run/$runs: $out"
    read_times+=("$(figure "$out" "aircraft:")")
  done
  read_median=$(median "${read_times[@]}")
  if awk -v m="$read_median" 'BEGIN { exit !(m < 1000) }'; then verdict=met; else verdict="NOT met"; fi
  echo
  printf "Summary, the installed aircraft: ReadSimulatorAircraft read 500 aircraft in a median of %.1f ms\n" "$read_median"
  echo "($runs runs, in-process). Goal: under one second: $verdict."
fi

# The window, probed from another process: while its dialog of installed add-ons opens over
# 1,000 records of 200 files each, and while its add-on list opens the 30,000-file zip.
records_root=$data/records-root
if [[ $window == yes ]]; then
  ensure_many_zip
  if [[ ! -f $data/records-root.ready || ! -d $records_root ]]; then
    echo "Writing 1,000 install records of 200 files each (first use only)..."
    rm -rf "$records_root"
    mkdir -p "$records_root/SimObjects/Airplanes" "$records_root/Effects/texture" "$records_root/Gauges"
    run_step "$WINGDOCK_WINE" "$bench_exe" --write-records "$(winpath "$records_root")" 1000 200 >/dev/null
    touch "$data/records-root.ready"
  fi
  echo
  echo "== the window, probed from another process: the installed add-ons dialog and the add-on list =="
  echo "Load average $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at its start; one warm-up of each, then $runs runs."
  fresh_root
  dialog() { "$WINGDOCK_WINE" "$gap_exe" --installed-addons "$(winpath "$records_root")" 1000; }
  open_zip() { "$WINGDOCK_WINE" "$gap_exe" --open-zip "$(winpath "$many_zip")" "$(winpath "$root")"; }
  run_step dialog >/dev/null
  run_step open_zip >/dev/null
  dialog_gaps=() zip_gaps=()
  for run in $(seq 1 "$runs"); do
    out=$(run_step dialog)
    while read -r line; do echo "run $run/$runs, dialog: $line"; done <<<"$out"
    dialog_gaps+=("$(figure "$(grep '^installed add-ons: ' <<<"$out")" "longest gap")")
    out=$(run_step open_zip)
    while read -r line; do echo "run $run/$runs, zip: $line"; done <<<"$out"
    zip_gaps+=("$(figure "$(grep '^opening the zip: ' <<<"$out")" "longest gap")")
  done
  worst_dialog=$(printf '%s\n' "${dialog_gaps[@]}" | sort -g | tail -n 1)
  worst_zip=$(printf '%s\n' "${zip_gaps[@]}" | sort -g | tail -n 1)
  verdict() { if awk -v w="$1" 'BEGIN { exit !(w <= 16) }'; then echo met; else echo "NOT met"; fi; }
  echo
  echo "Summary, the window's longest unanswered gap seen from another process ($runs runs; load average $(cut -d' ' -f1-3 /proc/loadavg) at the end):"
  printf "  while the installed add-ons dialog opens over 1,000 records of 200 files: median %.1f ms, worst %.1f ms\n" \
    "$(median "${dialog_gaps[@]}")" "$worst_dialog"
  printf "  while the add-on list opens the 30,000-entry zip: median %.1f ms, worst %.1f ms\n" \
    "$(median "${zip_gaps[@]}")" "$worst_zip"
  echo "  Goal: at most 16 ms (one frame at 60 Hz) for both: dialog $(verdict "$worst_dialog"), zip $(verdict "$worst_zip")."
fi
