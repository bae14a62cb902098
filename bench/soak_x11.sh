#!/usr/bin/env bash
# bench/soak_x11.sh [ROUNDS]: a learner's long session under X, driven with real clicks and
# keys: each round opens and leaves the junior key drill (a few keys typed), the speed test
# (its top list opened), the personal records window (both record pages with their charts),
# and logs out and in again. After each round it notes the program's resident memory, open file
# descriptors and threads, and the windows the X server holds (the whole tree, and the
# program's own top-level windows). Prints the figures of rounds 2, 5, 10 and the last, then
# the growth from round 2 to the last; nothing of a learner's hour may grow without bound.
# Then the program is ended with Alt+F4 on the home screen; with the sanitizer build
# (QUILLORA_INSTALL_DIR=build-asan/Quillora) a report of its sanitizers as it ends, leaks
# included, is shown and fails the run.
# Uses build/Quillora (QUILLORA_INSTALL_DIR overrides) and the driven tests' library.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-30}
export QUILLORA_INSTALL_DIR=${QUILLORA_INSTALL_DIR:-$top/build/Quillora}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/tests/leaks.supp:print_suppressions=0}
source "$top/tests/driven/lib.sh"
driven_require xwininfo perl

driven_start_display 1024x768
driven_install_copy
user=learner
driven_learner_with_records "$user"
main=$(driven_main_window)

# Home screen on 1024 x 768: English (742, 334), Test (742, 384), Personal Records (742, 584),
# Log Out (742, 634). Test window: Score at (681, 115). Records window: the record pages'
# buttons at (600, 248) and (600, 317).
figures() {
  local rss fds threads xwindows own
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$QUILLORA_PID/status")
  fds=$(ls "/proc/$QUILLORA_PID/fd" | wc -l)
  threads=$(ls "/proc/$QUILLORA_PID/task" | wc -l)
  xwindows=$(xwininfo -root -tree | grep -c '^ *0x')
  own=$(xwininfo -root -children | grep -c '"Quillora')
  echo "$rss $fds $threads $xwindows $own"
}

# What the descriptors lead to and the threads' names, by kind, for telling what grew.
kinds() {
  for fd in "/proc/$QUILLORA_PID/fd/"*; do readlink "$fd"; done | sed 's/[0-9][0-9]*/N/g' | sort | uniq -c
  cat "/proc/$QUILLORA_PID/task/"*/comm | sort | uniq -c | sed 's/^/thread /'
}

declare -A seen
for ((round = 1; round <= rounds; round++)); do
  driven_click "$main" 742 334
  junior=$(driven_wait_window '^Quillora -- Typing Course .* Key Drill \(Junior\)' 15)
  driven_type "$junior" "fjdk"
  driven_keys "$junior" alt+F4
  driven_wait_window_gone "$junior" 10

  driven_click "$main" 742 384
  test=$(driven_wait_window '^Quillora -- Speed Test' 15)
  driven_click "$test" 681 115
  toplist=$(driven_wait_window_sized '^Quillora$' 630x390 10)
  driven_keys "$toplist" Escape
  driven_wait_window_gone "$toplist" 5
  driven_keys "$test" alt+F4
  driven_wait_window_gone "$test" 10

  driven_click "$main" 742 584
  records=$(driven_wait_window_sized 'Personal Management' 690x470 10)
  driven_click "$records" 600 248
  driven_click "$records" 600 317
  driven_keys "$records" Escape
  driven_wait_window_gone "$records" 5

  driven_click "$main" 742 634
  driven_login "$user"
  main=$(driven_main_window)
  sleep 0.3
  seen[$round]=$(figures)
  [ "$round" = 2 ] && kinds >"$DRIVEN_DIR/kinds.2"
done
kinds >"$DRIVEN_DIR/kinds.last"
# The learner ends the program from the home screen. With a sanitizer build, what it reports
# as it ends (leaks included) is shown by the driven library, and the run fails.
driven_keys "$main" alt+F4
driven_wait_gone "$QUILLORA_PID" 30 || echo "the program did not end within 30 s of Alt+F4"

printf '%-6s %10s %5s %8s %10s %12s\n' round rss_kB fds threads x_windows own_toplevel
for r in $(printf "%s\n" 2 5 10 "$rounds" | sort -nu); do
  [ -n "${seen[$r]:-}" ] && printf '%-6s %10s %5s %8s %10s %12s\n' "$r" ${seen[$r]}
done
read -r a1 a2 a3 a4 a5 <<<"${seen[2]}"
read -r b1 b2 b3 b4 b5 <<<"${seen[$rounds]}"
printf 'growth from round 2 to %d: rss %d kB, fds %d, threads %d, X windows %d, own windows %d\n' \
  "$rounds" $((b1 - a1)) $((b2 - a2)) $((b3 - a3)) $((b4 - a4)) $((b5 - a5))
if ! cmp -s "$DRIVEN_DIR/kinds.2" "$DRIVEN_DIR/kinds.last"; then
  echo "descriptors and threads by kind, round 2 (<) and the last (>):"
  diff "$DRIVEN_DIR/kinds.2" "$DRIVEN_DIR/kinds.last" | grep '^[<>]' || true
fi
