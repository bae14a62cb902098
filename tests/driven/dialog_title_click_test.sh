#!/usr/bin/env bash
# A learner clicks a dialog's title bar without moving the mouse, quickly, as a touchpad's tap
# clicks (the press and the release come together): the dialog stays where it is, does not
# follow the pointer afterwards, and the next key is the dialog's. Dragging the title bar still
# moves the dialog.
source "$(dirname "$0")/lib.sh"
driven_require convert
driven_start_display 1024x768
driven_install_copy
driven_start_quillora
driven_login_only learner
offer=$(driven_wait_window_sized '^Quillora$' "$DRIVEN_OFFER_SIZE" 10)

# A drag by the title bar moves the dialog by as much as the pointer went.
read -r x0 y0 <<<"$(driven_window_origin "$offer")"
driven_drag "$offer" 100 15 -100 -80
sleep 0.5
read -r x1 y1 <<<"$(driven_window_origin "$offer")"
((x1 < x0 - 50 && y1 < y0 - 40)) || driven_fail "dragging the title bar did not move the dialog ($x0,$y0 -> $x1,$y1)"

# A tap on the title bar, then the pointer goes elsewhere with no button held.
driven_point_at "$offer" 100 15
xdotool click 1
sleep 0.5
xdotool mousemove_relative --sync -- 200 150
sleep 0.5
read -r x2 y2 <<<"$(driven_window_origin "$offer")"
[ "$x2 $y2" = "$x1 $y1" ] || driven_fail "the dialog followed the pointer after a click on its title bar ($x1,$y1 -> $x2,$y2)"

# The next key is the dialog's: Esc answers No and the dialog goes.
xdotool key Escape
driven_wait_window_gone "$offer" 5 || driven_fail "Esc after a click on the title bar did not close the dialog"
driven_expect_running
echo "PASSED: a click on a dialog's title bar leaves the dialog in place with the keyboard"
