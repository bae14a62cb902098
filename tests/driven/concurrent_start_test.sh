#!/usr/bin/env bash
# Ten copies of Quillora started at the same moment, twenty times over, half of the trials with
# the socket of a killed earlier copy left behind: each time exactly one copy stays, and it
# shows its window.
source "$(dirname "$0")/lib.sh"
driven_start_display 1024x768
driven_install_copy

wait_for_one() {
  local i n
  for ((i = 0; i < 200; i++)); do
    n=$(driven_running)
    [ "$n" = 1 ] && return 0
    sleep 0.05
  done
  driven_fail "trial $1: $n copies still run 10 s after the start"
}

for ((trial = 1; trial <= 20; trial++)); do
  pids=()
  for ((k = 0; k < 10; k++)); do
    driven_start_quillora
    pids+=("$QUILLORA_PID")
  done
  wait_for_one "$trial"
  # The losers have ended; the one left must stay and show its window.
  sleep 0.5
  [ "$(driven_running)" = 1 ] || driven_fail "trial $trial: $(driven_running) copies run"
  # Ten starts at once under the sanitizers on a busy machine can keep the survivor's window
  # waiting for seconds.
  driven_wait_window '^Quillora$' 30 >/dev/null
  survivor=""
  for pid in "${pids[@]}"; do driven_alive "$pid" && survivor=$pid; done
  [ -n "$survivor" ] || driven_fail "trial $trial: the copy left is none of those started"
  # Odd trials end the survivor cleanly, even ones kill it and leave its socket behind.
  if ((trial % 2)); then kill -TERM "$survivor"; else kill -KILL "$survivor"; fi
  driven_wait_gone "$survivor" 5 || driven_fail "trial $trial: the survivor did not end"
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  if ((trial % 2 == 0)); then
    ls "$XDG_RUNTIME_DIR" | grep -qv '\.lock$' || driven_fail "trial $trial: the killed copy left no socket to test with"
  fi
done
echo "PASSED: 20 trials of 10 concurrent starts left exactly one copy each"
