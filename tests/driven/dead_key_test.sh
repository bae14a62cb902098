#!/usr/bin/env bash
# A dead key on an international layout: the apostrophe made by the dead key and Space is typed
# in the junior key drill as the apostrophe key, judged right, and finishes a lesson of two of
# them, which brings the lesson's end question. (The layout's compose step hands the character
# over as input-method text, which the English drills refuse.)
source "$(dirname "$0")/lib.sh"
driven_require setxkbmap
driven_start_logged_in 1024x768 learner
lesson="$DRIVEN_DIR/Quillora/Data/English/T_Character/Standard/90.txt"
printf "Apostrophes\r\n''\r\n" > "$lesson"
# In the settings' code page, as Quillora writes its paths (the test's folder may hold letters
# beyond ASCII).
printf '[English]\r\nKeyTrain_FileName=%s\r\nKeyTrain_Index=0\r\n' "$lesson" | iconv -f UTF-8 -t GBK >> "$settings"
setxkbmap -layout us -variant intl || driven_fail "cannot switch the virtual screen to the international layout"
driven_open_junior_drill "$main" 742 334
driven_activate "$junior"
xdotool key --delay 80 dead_acute space dead_acute space
# The lesson's end question: a message box of 300 x 160.
driven_wait_window_sized '^Quillora$' 300x160 5 >/dev/null
echo "PASSED: two apostrophes typed with the dead key finished the lesson"
