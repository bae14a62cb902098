#!/usr/bin/env bash
# The screen takes another size while Quillora runs (the learner picks another resolution): the
# home screen's column of main buttons and its window buttons move to where they belong on the
# new screen, and a drill opened after the change covers the new screen with its Return inside
# it. Before, the home screen kept the first screen's layout, with the buttons beyond the new
# screen's edge.
source "$(dirname "$0")/lib.sh"
driven_require xrandr
driven_start_display 1920x1080
driven_install_copy
driven_start_quillora
driven_login learner
main=$(driven_main_window) || exit 1

# A 1280 x 1024 mode on the virtual screen's one output (the timings do not matter to Xvfb).
xrandr --newmode quillora_1280 108 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync &&
  xrandr --addmode screen quillora_1280 &&
  xrandr --output screen --mode quillora_1280 ||
  { echo "SKIPPED: this X server cannot change its screen's size"; exit 77; }
driven_wait_window_sized '^Quillora$' 1280x1024 10 >/dev/null

# On 1280 x 1024 the home screen's picture stands at (190, 242): English at (870, 462), the
# close button at (1225, 3).
driven_click "$main" 900 480
junior=$(driven_wait_window '^Quillora -- Typing Course .* Key Drill \(Junior\)' 15) || exit 1
driven_wait_window_sized '^Quillora -- Typing Course' 1280x1024 10 >/dev/null
# The drill's design area stands at (142, 178): Return at (972, 833).
driven_click "$junior" 1000 850
driven_wait_window_gone "$junior" 10
driven_click "$main" 1240 15
driven_wait_gone "$QUILLORA_PID" 15 || driven_fail "the home screen's close button is not at the new screen's edge"
echo "PASSED: after the screen's change the home screen and a drill opened from it fit the new screen"
