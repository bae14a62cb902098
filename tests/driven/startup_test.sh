#!/usr/bin/env bash
# A learner starts Quillora: the home screen comes up with the login dialog over it.
source "$(dirname "$0")/lib.sh"
driven_start_display 1024x768
driven_install_copy
driven_start_quillora
driven_wait_window '^Quillora$' 15 >/dev/null
driven_alive "$QUILLORA_PID" || driven_fail "Quillora ended on its own"
echo "PASSED: the home screen is shown"
