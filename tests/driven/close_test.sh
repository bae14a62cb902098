#!/usr/bin/env bash
# Ending Quillora: the main window's close button, the window manager's Close, the session
# ending and the display server going away each end the process within 2 s, by the road that
# saves the user's settings, whatever window is open; the next start then shows the home screen
# again.
source "$(dirname "$0")/lib.sh"
driven_start_display 1024x768
driven_install_copy
users="$DRIVEN_DIR/Quillora/Users"
# The main window's close button sits 55 pixels from the right edge.
close_x=$((1024 - 55 + 12)) close_y=14
english_x=831 english_y=335

expect_ended() {
  driven_wait_gone "$QUILLORA_PID" 2 || driven_fail "$1: the program still runs 2 s later"
  [ "$(driven_running)" = 0 ] || driven_fail "$1: a copy is left running"
}

expect_saved() {
  grep -q '^EnSound=' "$users/$1/setting.ini" 2>/dev/null ||
    driven_fail "$2: the sound settings of $1 were not saved on the way out"
}

# The close button after the placement offer was answered.
driven_start_quillora
driven_login ann
driven_click_screen "$close_x" "$close_y"
expect_ended "close button"
expect_saved ann "close button"

# A second start shows the window: nothing of the first copy is left to answer for it.
driven_start_quillora
driven_login ann
main=$(driven_main_window)

# With a drill open, the main window's Close (its taskbar button's) runs the drill's own close
# routine first.
driven_click_screen "$english_x" "$english_y"
driven_wait_window 'Key Drill' 5 >/dev/null
driven_wm_close_request "$main"
expect_ended "close with a drill open"
grep -q '^KeyTrain_Index=' "$users/ann/setting.ini" || driven_fail "the drill's close routine did not save"

# The session ends while the modal placement offer waits for an answer.
driven_start_quillora
driven_login_only bob
driven_wait_window_sized '^Quillora$' "$DRIVEN_OFFER_SIZE" 10 >/dev/null
driven_alive "$QUILLORA_PID" || driven_fail "Quillora ended before the offer"
kill -TERM "$QUILLORA_PID"
expect_ended "session end with the offer open"
expect_saved bob "session end with the offer open"

# The session ends while the key lesson's end question waits for an answer: the drill's close
# routine saves the lesson's mistakes once (two wrong keys on J), and the unanswered question
# does not restart the lesson and save them again on the way out.
lesson="$DRIVEN_DIR/Quillora/Data/English/T_Character/Standard/90.txt"
printf 'Short\r\nfj\r\n' >"$lesson"
mkdir -p "$users/dan"
printf '[Main]\r\nBeginTest=0\r\n[English]\r\nKeyTrain_FileName=%s\r\nKeyTrain_Index=0\r\n' "$lesson" |
  iconv -f UTF-8 -t GBK >"$users/dan/setting.ini"
driven_start_quillora
driven_login dan
driven_click_screen "$english_x" "$english_y"
drill=$(driven_wait_window 'Key Drill' 5)
sleep 0.5
driven_type "$drill" fxxj
driven_wait_window_sized '^Quillora$' 300x160 5 >/dev/null
kill -TERM "$QUILLORA_PID"
expect_ended "session end with the lesson's end question open"
mistakes=$(od -An -tx1 "$users/dan/MistakeEN.Dat" 2>/dev/null | tr -d ' \n')
# One record: the key J, counted 2.
[ "$mistakes" = 01004a0200 ] ||
  driven_fail "session end at the lesson's end question: the mistakes file holds $mistakes, not J counted 2"

# The display server ends under the program (an X session that ends without asking its
# programs): the toolkit ends the process as soon as it notices, and the drill's close routine
# and the user's sound settings are saved before that (the other states: display_lost_test.sh).
driven_start_quillora
driven_login carl
main=$(driven_main_window)
driven_click_screen "$english_x" "$english_y"
driven_wait_window 'Key Drill' 5 >/dev/null
sleep 2
driven_stop_display
expect_ended "the display server ending"
expect_saved carl "the display server ending"
grep -q '^KeyTrain_Index=' "$users/carl/setting.ini" ||
  driven_fail "the display server ending: the drill's close routine did not save"
echo "PASSED: every way out ends the program"
