#!/usr/bin/env bash
# A driven test that fails leaves nothing running, however it ends: by driven_fail, by a step
# that fails inside a command substitution, by SIGTERM, by a second SIGTERM while it is cleaning
# up after a program that is slow to end, and by SIGKILL (nothing of its own runs then; ctest's
# time-out kills that way). Its clean-up ends only what it started: a program of someone else's
# that has since been given the number of one of its programs that ended goes on running.
source "$(dirname "$0")/lib.sh"
driven_require Xvfb openbox xdotool xdpyinfo dbus-daemon
lib="$(cd "$(dirname "$0")" && pwd)/lib.sh"
# Everything a run below starts carries this in its environment, wherever it ends up.
mark="quillora-cleanup-$$-$RANDOM"

cat >"$DRIVEN_DIR/inner.sh" <<'INNER'
source "$1"
out=$2 how=$3
driven_start_display 1024x768
driven_install_copy
driven_start_session_bus
if [ "$how" = second-term ]; then
  # A program that takes its time to end: it does not end on SIGTERM at all.
  printf '#!/bin/sh\ntrap "" TERM\nexec sleep 120\n' >"$DRIVEN_DIR/Quillora/quillora"
  driven_start_quillora
  sleep 0.5
else
  driven_start_quillora
  driven_wait_window_sized '^Quillora$' "$DRIVEN_LOGIN_SIZE" 30 >/dev/null
fi
echo "$DRIVEN_DIR" >"$out/dir"
case $how in
  fail) driven_fail "on purpose" ;;
  substitution)
    window=$(driven_wait_window 'no such window' 1)
    echo "PASSED: went on with '$window'"
    exit 0 ;;
  *) touch "$out/ready"
     # Waits in the shell itself, so that nothing of the run's own outlives it.
     mkfifo "$out/wait"
     read -r -t 60 _ <>"$out/wait" ;;
esac
INNER

# The processes of this run that still run: "PID NAME" each.
leftovers() {
  local file pid
  for file in $(grep -lsz "^CLEANUP_MARK=$mark\$" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    echo "$pid $(cat "/proc/$pid/comm" 2>/dev/null)"
  done
}

# Waits up to 5 s for the processes of this run to end; prints those that did not, and ends them.
wait_for_nothing_left() {
  local i left
  for ((i = 0; i < 50; i++)); do
    left=$(leftovers)
    [ -z "$left" ] && return 0
    sleep 0.1
  done
  echo "$left" | tr '\n' ' '
  kill -KILL $(echo "$left" | cut -d' ' -f1) 2>/dev/null
}

faults=()

# One run, ended as HOW says; the run must fail, and nothing of it may be left.
run() {
  local how=$1 out="$DRIVEN_DIR/$1" pid rc left i
  mkdir -p "$out"
  CLEANUP_MARK=$mark TMPDIR="$DRIVEN_DIR" bash "$DRIVEN_DIR/inner.sh" "$lib" "$out" "$how" >"$out/log" 2>&1 &
  pid=$!
  driven_track "$pid"
  case $how in
    term | second-term | kill)
      for ((i = 0; i < 600; i++)); do
        [ -e "$out/ready" ] && break
        driven_alive "$pid" || break
        sleep 0.1
      done
      [ -e "$out/ready" ] || driven_fail "$how: the run did not get going: $(tail -n 5 "$out/log")"
      case $how in
        term) kill -TERM "$pid" ;;
        second-term) kill -TERM "$pid"; sleep 1; kill -TERM "$pid" ;;
        kill) kill -KILL "$pid" ;;
      esac ;;
  esac
  # The runs that end by themselves are given a minute, a hanging one is a fault of its own.
  for ((i = 0; i < 600; i++)); do
    driven_alive "$pid" || break
    sleep 0.1
  done
  driven_alive "$pid" && { kill -KILL "$pid"; faults+=("$how: the run did not end"); }
  wait "$pid"
  rc=$?
  ((rc != 0)) || faults+=("$how: the run was reported as passed")
  left=$(wait_for_nothing_left)
  [ -z "$left" ] || faults+=("$how: left running: $left")
  # A run that was killed cannot remove its folder; the others do.
  if [ "$how" != kill ] && [ -s "$out/dir" ] && [ -e "$(cat "$out/dir")" ]; then
    faults+=("$how: its folder was left")
  fi
  echo "$how: exit status $rc${left:+, left running: $left}"
}

for how in fail substitution term second-term kill; do run "$how"; done

# A number set free is given out again, soon on a busy machine: here in a process-number space
# of its own, where the next number can be chosen. The run's display server ends during the
# run; another program, which the run did not start, then gets its number.
if unshare --pid --fork --mount-proc true 2>/dev/null; then
  cat >"$DRIVEN_DIR/reused.sh" <<'REUSED'
source "$1"
driven_start_display 1024x768
xvfb=$DRIVEN_XVFB_PID
driven_stop_display
driven_wait_gone "$xvfb" 5 || driven_fail "the display server did not end"
# Numbers are given in turn: the subshell takes the one before, the other program the display
# server's. It is no child of the run's shell, as another engineer's program is not.
echo $((xvfb - 2)) >/proc/sys/kernel/ns_last_pid || exit 3
( sleep 60 & echo "$!" >"$2" )
[ "$(cat "$2")" = "$xvfb" ] || exit 3
REUSED
  CLEANUP_MARK=$mark TMPDIR="$DRIVEN_DIR" unshare --pid --fork --mount-proc bash -c '
    bash "$1" "$2" "$3"
    rc=$?
    ((rc == 3)) && { echo "the number could not be chosen"; exit 0; }
    other=$(cat "$3")
    # What the clean-up of the run may have sent takes a moment to arrive.
    sleep 0.5
    [ "$(cat "/proc/$other/comm" 2>/dev/null)" = sleep ] && echo "the other program runs on" ||
      echo "the clean-up ended the other program"' \
    _ "$DRIVEN_DIR/reused.sh" "$lib" "$DRIVEN_DIR/reused.pid" >"$DRIVEN_DIR/reused.log" 2>&1
  result=$(tail -n 1 "$DRIVEN_DIR/reused.log")
  echo "a number given out again: $result"
  case $result in
    "the other program runs on" | "the number could not be chosen") ;;
    *) faults+=("a number given out again: $result") ;;
  esac
else
  echo "a number given out again: not tried (no process-number space of its own here)"
fi

if ((${#faults[@]})); then
  for fault in "${faults[@]}"; do echo "FAILED: $fault" >&2; done
  exit 1
fi
echo "PASSED: every way a test fails leaves nothing running"
