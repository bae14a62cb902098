#!/usr/bin/env bash
# Help: F1 on the home screen opens the program's help in the system's help viewer, through
# the desktop's opener, within moments, and Quillora goes on taking keys while the viewer is open.
# F1 is held as a hand holds it, repeating before the viewer has come up: one viewer comes, not
# one for each repeat. A second press brings the open help forward instead of another viewer,
# also F1 after that held F1, which went up in the viewer and was never heard going up here.
source "$(dirname "$0")/lib.sh"
driven_require xset
DRIVEN_KEY_REPEAT=1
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
# A second press, on the home screen's ? button and by F1 with the viewer minimised, brings the
# open help forward: no second viewer. The held F1 may have reached the viewer (which has a key
# of its own for it), so these presses start from a viewer the ? button opens.
kill "$viewer_pid" 2>/dev/null
driven_wait_window_gone "$viewer" 5
sleep 1  # the desktop's opener, which waited for that viewer, ends with it
driven_activate "$main"
driven_click_screen 888 15
viewer=$(driven_wait_window 'Quillora Help' 5)
viewer_pid=$(xdotool getwindowpid "$viewer" 2>/dev/null)
[ -n "$viewer_pid" ] && driven_track "$viewer_pid"
driven_activate "$main"
# Another point of the button: a pointer sent where it already is would wait to get there.
driven_click_screen 882 12
sleep 2
viewers=$(driven_count_windows 'Quillora Help')
[ "$viewers" = 1 ] || driven_fail "a second press opened $viewers help viewers"
[ "$(xdotool getactivewindow)" = "$viewer" ] || driven_fail "the ? button did not bring the open help forward"
xdotool windowminimize "$viewer"
sleep 1
driven_activate "$main"
xdotool key F1
sleep 2
viewers=$(driven_count_windows 'Quillora Help')
[ "$viewers" = 1 ] || driven_fail "F1 with the help minimised opened $viewers help viewers"
[ "$(xdotool getactivewindow)" = "$viewer" ] || driven_fail "F1 did not bring the minimised help back"
driven_activate "$main"
driven_open_junior_drill "$main" 742 334
driven_type "$junior" "f"
echo "PASSED: F1 opened the help and the drill still opens"
