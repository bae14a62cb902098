#!/usr/bin/env bash
# The home screen made active by the window manager while a drill covers it (Alt+Tab, a window
# list, a taskbar button) hands the keyboard on to the drill, which is what the learner sees:
# the keys go on into the drill instead of into the hidden home screen.
source "$(dirname "$0")/lib.sh"
driven_start_logged_in 1024x768 learner
driven_open_junior_drill "$main" 742 334
driven_activate "$junior"

# Alt+Tab once, openbox's own key: the window after the drill in openbox's order is the home
# screen.
xdotool key --delay 100 alt+Tab
sleep 0.5
driven_wait_focus "$junior" 5 || driven_fail "Alt+Tab left the keyboard in the home screen under the drill"

# A window list's or taskbar's request for the home screen.
xdotool windowactivate "$main" >/dev/null 2>&1
sleep 0.5
driven_wait_focus "$junior" 5 || driven_fail "the home screen, asked for, kept the keyboard under the drill"

# The keys reach the drill: a wrong key is a mistake saved for the learner when the drill ends.
xdotool key --delay 60 q q
driven_click "$junior" 864 721
driven_wait_window_gone "$junior" 10
driven_wait_file "$(driven_user_dir learner)/MistakeEN.Dat" '.' 10 || driven_fail "the keys typed after the switch never reached the drill"
echo "PASSED: the home screen under a drill hands the keyboard on to it"
