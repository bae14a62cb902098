#!/usr/bin/env bash
# A learner starts Quillora: the home screen comes up with the login dialog over it. Started where
# there is no display at all (from a console), it says so and ends, without the toolkit's abort.
source "$(dirname "$0")/lib.sh"
driven_install_copy
mkdir -p "$DRIVEN_DIR/no-display-run" && chmod 700 "$DRIVEN_DIR/no-display-run"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$DRIVEN_DIR/no-display-run" \
  timeout 20 "$DRIVEN_DIR/Quillora/quillora" >"$DRIVEN_DIR/no-display.log" 2>&1
status=$?
[ "$status" -eq 1 ] || driven_fail "without a display the program ended with status $status: $(cat "$DRIVEN_DIR/no-display.log")"
grep -q 'no display to show its windows on' "$DRIVEN_DIR/no-display.log" ||
  driven_fail "without a display the program did not say so: $(cat "$DRIVEN_DIR/no-display.log")"

driven_start_display 1024x768
driven_start_quillora
driven_wait_window '^Quillora$' 15 >/dev/null
driven_alive "$QUILLORA_PID" || driven_fail "Quillora ended on its own"
echo "PASSED: the home screen is shown; without a display the program says so"
