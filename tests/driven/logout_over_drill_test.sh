#!/usr/bin/env bash
# The home screen brought forward over an open junior key drill (as its taskbar button does)
# and logged out from: the drill is left for the learner who typed in it, and the next learner
# finds no drill of theirs open and no mistakes in their folder.
source "$(dirname "$0")/lib.sh"
driven_start_logged_in 1024x768 ann
driven_open_junior_drill "$main" 742 334
driven_type "$junior" "fxj"
xdotool windowactivate "$main"
driven_activate "$main"
# The window manager raises what it focuses; give it a moment on a busy machine.
sleep 0.5
# Log Out, at the foot of the column of main buttons.
driven_click "$main" 742 634
driven_login bob
sleep 0.5
[ "$(driven_count_windows '^Quillora -- Typing Course')" = 0 ] || driven_fail "ann's drill is still open for bob"
[ -f "$(driven_user_dir ann)/MistakeEN.Dat" ] || driven_fail "ann's mistake was not saved for ann"
grep -qE '^KeyTrain_Index=' "$(driven_user_dir ann)/setting.ini" || driven_fail "ann's place in the drill was not saved"
[ ! -e "$(driven_user_dir bob)/MistakeEN.Dat" ] || driven_fail "bob got ann's mistakes"
echo "PASSED: log-out over an open drill left it for the learner who used it"
