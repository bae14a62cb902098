#!/usr/bin/env bash
# Help: F1 on the home screen opens the program's help in the system's help viewer, through
# the desktop's opener, within moments, and Quillora goes on taking keys while the viewer is open.
# F1 is held as a hand holds it, repeating before the viewer has come up: one viewer comes, not
# one for each repeat.
source "$(dirname "$0")/lib.sh"
driven_require xset
driven_start_logged_in 1024x768 learner
xset r rate 100 30
driven_activate "$main"
xdotool keydown F1
sleep 0.6
xdotool keyup F1
viewer=$(driven_wait_window 'Quillora Help' 5)
viewer_pid=$(xdotool getwindowpid "$viewer" 2>/dev/null)
[ -n "$viewer_pid" ] && driven_track "$viewer_pid"
driven_alive "$QUILLORA_PID" || driven_fail "Quillora ended when the help opened"
sleep 2
viewers=$(driven_count_windows 'Quillora Help')
[ "$viewers" = 1 ] || driven_fail "holding F1 opened $viewers help viewers"
driven_open_junior_drill "$main" 742 334
driven_type "$junior" "f"
echo "PASSED: F1 opened the help and the drill still opens"
