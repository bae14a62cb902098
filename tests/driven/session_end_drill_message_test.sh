#!/usr/bin/env bash
# The session ends while the junior key drill asks whether to go on after its lesson: the
# program ends, and the drill's key mistakes are added to the learner's mistake file once, as
# when the drill is left by its own Return.
source "$(dirname "$0")/lib.sh"
driven_require od
driven_start_logged_in 1024x768 learner
lesson="$DRIVEN_DIR/Quillora/Data/English/T_Character/Standard/90.txt"
printf "Effs\r\nffff\r\n" >"$lesson"
# In the settings' code page, as Quillora writes its paths.
printf '[English]\r\nKeyTrain_FileName=%s\r\nKeyTrain_Index=0\r\n' "$lesson" | iconv -f UTF-8 -t GBK >>"$settings"
driven_open_junior_drill "$main" 742 334
driven_activate "$junior"
# Two wrong keys where F is asked for, then the lesson's four Fs.
xdotool key --delay 60 q q f f f f
# The lesson's end question: a message box of 300 x 160.
driven_wait_window_sized '^Quillora$' 300x160 5 >/dev/null
kill -TERM "$QUILLORA_PID"
driven_wait_gone "$QUILLORA_PID" 5 || driven_fail "the program still runs 5 s after the session ended"
mistakes="$(driven_user_dir learner)/MistakeEN.Dat"
[ -f "$mistakes" ] || driven_fail "the drill's key mistakes were not saved"
# One record: the record count 1, then F with the count 2 (little-endian 16-bit numbers).
bytes=$(od -An -tx1 "$mistakes" | tr -s ' \n' ' ')
[ "$bytes" = " 01 00 46 02 00 " ] || driven_fail "the mistake file holds '$bytes', not F with its two mistakes"
echo "PASSED: the session ending at the lesson's end question saves the drill's mistakes once"
