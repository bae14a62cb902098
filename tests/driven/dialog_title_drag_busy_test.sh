#!/usr/bin/env bash
# A learner drags a dialog by its title bar while the program is busy: the press, the motion and
# the release reach it together, after the button is up. The dialog goes where it was dropped,
# does not follow the pointer afterwards, and the next key is the dialog's. A tap on the title
# bar in such a batch leaves the dialog where it is.
source "$(dirname "$0")/lib.sh"
# Under openbox, which calls off a move when asked to; icewm goes on with a move asked for after
# the release until the next click, whatever the program asks.
DRIVEN_WM=openbox
driven_start_display 1024x768
driven_install_copy
driven_start_quillora
driven_login_only learner
offer=$(driven_wait_window_sized '^Quillora$' "$DRIVEN_OFFER_SIZE" 10)

# A press, a motion by DX DY (none for 0 0) and the release on the title bar.
drag_by() {
  xdotool mousedown 1
  (($1 != 0 || $2 != 0)) && xdotool mousemove_relative -- "$1" "$2"
  xdotool mouseup 1
}

# The drag sent while the program is stopped, as a busy machine keeps it waiting.
busy_drag() {
  driven_point_at "$offer" 100 15
  driven_busy drag_by "$1" "$2"
}

read -r x0 y0 <<<"$(driven_window_origin "$offer")"
busy_drag 0 0
read -r x1 y1 <<<"$(driven_window_origin "$offer")"
[ "$x1 $y1" = "$x0 $y0" ] || driven_fail "a tap on the title bar moved the dialog ($x0,$y0 -> $x1,$y1)"

busy_drag -150 -120
read -r x2 y2 <<<"$(driven_window_origin "$offer")"
((x2 == x1 - 150 && y2 == y1 - 120)) ||
  driven_fail "the dialog did not go where it was dragged while the program was busy ($x1,$y1 -> $x2,$y2, dragged by -150,-120)"

# With the button up, the pointer going elsewhere leaves the dialog in place.
xdotool mousemove_relative --sync -- 200 150
sleep 0.5
read -r x3 y3 <<<"$(driven_window_origin "$offer")"
[ "$x3 $y3" = "$x2 $y2" ] || driven_fail "the dialog followed the pointer after the drag ($x2,$y2 -> $x3,$y3)"

xdotool key Escape
driven_wait_window_gone "$offer" 5 || driven_fail "Esc after the drag did not close the dialog"
driven_expect_running
echo "PASSED: a dialog dragged by its title while the program is busy goes where it was dropped"
