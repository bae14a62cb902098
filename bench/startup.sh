#!/usr/bin/env bash
# Start-up of Quillora against a bare Qt Widgets window (an empty QWidget shown), as a user
# starts them: each on a virtual screen with a window manager, each run with its own TMPDIR,
# HOME and runtime folder (the single-instance lock and socket live there). A run ends when the
# screen shows the painted result, not when the window is mapped: for Quillora the home screen's
# blue and the login dialog's user list; for the bare window its background.
#
#   bench/startup.sh [RUNS]        (default 7; QUILLORA_BUILD_DIR picks the build, default build/)
#
# Runs alternate between the two programs. "first" is the first start of a fresh installation
# copy (no user list yet); "warm" the later starts of the same copy. Reported: the median of
# each, the ratios Quillora / bare window, the resident memory 3 s after the start, and the
# instructions to the painted screen: counted by the processor where it offers its counters,
# and by one warm run of each under callgrind (valgrind) when it is installed, which is steady
# on a busy machine where times are not.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
build=${QUILLORA_BUILD_DIR:-$top/build}
cmake --build "$build" --target bare_window startup_probe quillora_install_folder quillora \
  --parallel "${QUILLORA_JOBS:-4}" >/dev/null || { echo "startup: the build failed" >&2; exit 1; }
export QUILLORA_INSTALL_DIR="$build/Quillora"
# shellcheck source=../tests/driven/lib.sh
source "$top/tests/driven/lib.sh"
driven_require import
driven_start_display 1280x1024

probe=$build/bench/startup_probe
bare=$build/bench/bare_window
[ -x "$probe" ] || { echo "startup: no probe (the X11 headers are missing)"; exit 77; }

quillora_points=("40,500=115,132,198" "640,535=233,251,251")
bare_points=()

# One run in a private environment: prints the probe's line.
run_one() {
  local home=$1; shift
  mkdir -p "$home/tmp" "$home/run"
  chmod 700 "$home/run"
  HOME=$home TMPDIR=$home/tmp XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb "$probe" "$@" 2>/dev/null
}

# Where the bare window's background shows: found once from pictures of the screen, taken until
# the window is up (a busy machine may take more than a moment to show it).
find_bare_points() {
  local home="$DRIVEN_DIR/bare-find" shot="$DRIVEN_DIR/bare.png"
  mkdir -p "$home/tmp" "$home/run"
  chmod 700 "$home/run"
  HOME=$home TMPDIR=$home/tmp XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb "$bare" &
  local pid=$! colour="0,0,0" tries
  for ((tries = 0; tries < 40 && colour == "0,0,0"; tries++)); do
    sleep 0.25
    import -window root "$shot"
    colour=$(convert "$shot" -crop 1x1+320+300 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
  done
  # A moment more, so that the colour is the painted one and not a first clear.
  sleep 0.5
  import -window root "$shot"
  colour=$(convert "$shot" -crop 1x1+320+300 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
  kill "$pid"; wait "$pid" 2>/dev/null
  [ "$colour" != "0,0,0" ] || driven_fail "the bare window did not show at (320, 300)"
  bare_points=("320,300=$colour")
}
find_bare_points

declare -A results
for ((r = 0; r < runs; r++)); do
  for program in quillora bare; do
    for kind in first warm; do
      local_home="$DRIVEN_DIR/$program-$r"
      if [ "$kind" = first ]; then
        rm -rf "$local_home"; mkdir -p "$local_home"
        [ "$program" = quillora ] && cp -r "$QUILLORA_INSTALL_DIR" "$local_home/Quillora"
      fi
      if [ "$program" = quillora ]; then
        line=$(run_one "$local_home" "${quillora_points[@]}" -- "$local_home/Quillora/quillora")
      else
        line=$(run_one "$local_home" "${bare_points[@]}" -- "$bare")
      fi
      results[$program-$kind]+="$line"$'\n'
    done
  done
done

median() { sort -n | awk '{v[NR]=$1} END {if (NR == 0) print "nan"; else print v[int((NR + 1) / 2)]}'; }
field() { grep -o "$1=[-0-9.]*" | cut -d= -f2; }

echo "runs: $runs of each, interleaved; screen 1280x1024 under Xvfb and openbox"
for kind in first warm; do
  q=${results[quillora-$kind]}; b=${results[bare-$kind]}
  qt=$(field painted_ms <<<"$q" | median); bt=$(field painted_ms <<<"$b" | median)
  qi=$(field instructions <<<"$q" | median); bi=$(field instructions <<<"$b" | median)
  qm=$(field rss_kB <<<"$q" | median); bm=$(field rss_kB <<<"$b" | median)
  counted=""
  if [ "${qi:-nan}" != nan ] && [ "${qi%%.*}" -gt 0 ] 2>/dev/null && [ "${bi%%.*}" -gt 0 ] 2>/dev/null; then
    counted=$(printf ' | instructions %.1f M against %.1f M, ratio %.2f' "$(echo "$qi / 1000000" | bc -l)" \
      "$(echo "$bi / 1000000" | bc -l)" "$(echo "$qi / $bi" | bc -l)")
  fi
  printf '%-5s  Quillora %7.1f ms %6.1f MB | bare window %7.1f ms %6.1f MB | ratio %.2f%s\n' \
    "$kind" "$qt" "$(echo "$qm / 1024" | bc -l)" "$bt" "$(echo "$bm / 1024" | bc -l)" "$(echo "$qt / $bt" | bc -l)" "$counted"
done

# Instructions under callgrind, one warm run each; the counts are dumped when the screen is painted.
if command -v valgrind >/dev/null && command -v callgrind_control >/dev/null; then
  count_under_callgrind() {
    local home=$1 out=$2; shift 2
    mkdir -p "$home/tmp" "$home/run"
    chmod 700 "$home/run"
    (cd "$home" && HOME=$home TMPDIR=$home/tmp XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb \
      "$probe" --callgrind --timeout 300 --settle 0 "$@" >/dev/null 2>&1)
    # The dump taken at the paint, not the part from there to the end (the program goes on
    # working once it rests, and a forked child's file starts from the parent's counts). Threads
    # are counted apart: printed are all threads together and the main thread, whose work is
    # what the screen waits for.
    local dumped all main
    dumped=$(grep -l '^desc: Trigger: dump' "$home"/callgrind.out.* 2>/dev/null)
    [ -n "$dumped" ] || { echo ""; return; }
    all=$(cat $dumped | grep -E '^totals:' | awk '{s += $2} END {print s + 0}')
    main=$(grep -l '^thread: 1$' $dumped | xargs cat | grep -E '^totals:' | awk '{s += $2} END {print s + 0}')
    echo "$all $main"
  }
  read -r qc qm < <(count_under_callgrind "$DRIVEN_DIR/quillora-0" q "${quillora_points[@]}" -- \
    valgrind --tool=callgrind --separate-threads=yes "$DRIVEN_DIR/quillora-0/Quillora/quillora")
  read -r bc_ bm < <(count_under_callgrind "$DRIVEN_DIR/bare-0" b "${bare_points[@]}" -- \
    valgrind --tool=callgrind --separate-threads=yes "$bare")
  if [ -n "${qc:-}" ] && [ -n "${bc_:-}" ] && [ "$bc_" -gt 0 ] && [ "${bm:-0}" -gt 0 ]; then
    printf 'callgrind, exec to the painted screen: Quillora %.1f M instructions, bare window %.1f M, ratio %.2f\n' \
      "$(echo "$qc / 1000000" | bc -l)" "$(echo "$bc_ / 1000000" | bc -l)" "$(echo "$qc / $bc_" | bc -l)"
    printf 'callgrind, main thread only: Quillora %.1f M, bare window %.1f M, ratio %.2f\n' \
      "$(echo "$qm / 1000000" | bc -l)" "$(echo "$bm / 1000000" | bc -l)" "$(echo "$qm / $bm" | bc -l)"
  else
    echo "callgrind: no counts"
  fi
fi
