#!/usr/bin/env bash
# The home screen brought forward (as its taskbar button does) while a junior key drill is open
# and logged out from: the drill is left for the learner who typed in it, and the next learner
# finds no drill of theirs open and no mistakes in their folder.
source "$(dirname "$0")/lib.sh"
driven_start_logged_in 1024x768 ann
driven_open_junior_drill "$main" 742 334
driven_type "$junior" "fxj"
xdotool windowactivate "$main"
driven_activate "$main"
# The drill stays above the home screen, which has the keyboard: Log Out, at the foot of the
# column of main buttons, is six stops of Tab from English, where the keyboard is, and Space
# presses it.
xdotool key --delay 100 Tab Tab Tab Tab Tab Tab space
driven_login bob
sleep 0.5
[ "$(driven_count_windows '^Quillora -- Typing Course')" = 0 ] || driven_fail "ann's drill is still open for bob"
[ -f "$(driven_user_dir ann)/MistakeEN.Dat" ] || driven_fail "ann's mistake was not saved for ann"
grep -qE '^KeyTrain_Index=' "$(driven_user_dir ann)/setting.ini" || driven_fail "ann's place in the drill was not saved"
[ ! -e "$(driven_user_dir bob)/MistakeEN.Dat" ] || driven_fail "bob got ann's mistakes"
echo "PASSED: log-out over an open drill left it for the learner who used it"
