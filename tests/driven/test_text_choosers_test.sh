#!/usr/bin/env bash
# A learner chooses the speed test's texts with the mouse and the keys: in the lesson chooser a
# click on a row and OK, and Down, Down, Enter; in the printed-text chooser an appendix text
# with OK and No to printing, which opens the judged printed-text test. Each choice shows
# another text than before.
source "$(dirname "$0")/lib.sh"
driven_require convert compare
driven_start_logged_in 1024x768 learner

# Positions from the windows' own layout on a 1024 x 768 screen.
# Home screen: the background at (32, 94); Test at (+680, +270).
test_button=(742 384)
# Test windows: design origin (14, 50); Select Lesson at (+725, +50), about 104 x 30; the tabs
# along the top, Printed Text at (425..640, 50..90) beside the wide Screen Text; the first text row at
# (+77, +160), 840 x 30.
select_lesson=(791 115)
printed_tab=(540 70)
first_row=840x30+91+210
# DlgSelLsn: client 365 x 268; the file list at (164, 79), 172 x 124; OK 80 x 30 at
# ((365 - 2 * 80) \ 3, 268 - 40).
sellsn_size=365x268
list_x=220
sellsn_ok=(108 243)
# DlgTestSelect: client 451 x 306; "Sweden" at (29 + 23, 65 + 25); OK at ((451 - 160) \ 3, 266).
testselect_size=451x306
sweden=(60 100)
testselect_ok=(137 281)
# The message box asking to print: No is its Escape.

row_shot() {
  driven_screenshot "$DRIVEN_DIR/screen.png"
  convert "$DRIVEN_DIR/screen.png" -crop "$first_row" +repage "$1"
}

differs() {
  ! compare -metric AE "$1" "$2" null: 2>/dev/null
}

driven_click "$main" "${test_button[@]}"
test=$(driven_wait_window '^Quillora -- Speed Test .*Screen Text' 15)
sleep 0.5
row_shot "$DRIVEN_DIR/lunch.png"

# Opens the lesson chooser; the rows are measured on the selected one, the current text
# (lunch.txt, row 3 of the five everyday texts at first), so row_top is moved to row 0.
open_lesson_chooser() {
  local selected=$1
  driven_open_chooser "$test" "${select_lesson[@]}" "$sellsn_size" "$list_x" 79 203
  row_top=$((row_top - selected * row_height))
}

open_lesson_chooser 3
driven_choose_row_ok 0 "$list_x" "${sellsn_ok[@]}"
sleep 0.5
row_shot "$DRIVEN_DIR/first.png"
differs "$DRIVEN_DIR/lunch.png" "$DRIVEN_DIR/first.png" || driven_fail "a click on row 0 and OK: the test still shows lunch.txt"
echo "ok: a click on a row, then OK"

# The chooser opens at the text now shown, row 0: Down, Down is row 2.
open_lesson_chooser 0
driven_keys "$chooser" Down Down Return
driven_wait_window_gone "$chooser" 5 || driven_fail "Enter did not choose"
sleep 0.5
row_shot "$DRIVEN_DIR/third.png"
differs "$DRIVEN_DIR/first.png" "$DRIVEN_DIR/third.png" || driven_fail "Down, Down, Enter: the text did not change"
differs "$DRIVEN_DIR/lunch.png" "$DRIVEN_DIR/third.png" || driven_fail "Down, Down, Enter: back at lunch.txt"
echo "ok: Down, Down, Enter"

# The printed-text tab opens free input; its chooser takes Sweden and, after No to printing,
# the judged printed-text test opens on it.
driven_click "$test" "${printed_tab[@]}"
driven_wait_window_gone "$test" 10 || driven_fail "the printed-text tab did not leave the screen-text test"
free=$(driven_wait_window '^Quillora -- Speed Test .*Printed Text' 15)
driven_click "$free" "${select_lesson[@]}"
chooser=$(driven_wait_window_sized '^Quillora$' "$testselect_size" 10)
driven_click "$chooser" "${sweden[@]}"
driven_click "$chooser" "${testselect_ok[@]}"
question=$(driven_wait_window_sized '^Quillora$' 300x160 10)
sleep 0.3
driven_keys "$question" Escape
driven_wait_window_gone "$free" 10 || driven_fail "free input did not make way for the printed-text test"
printed=$(driven_wait_window '^Quillora -- Speed Test .*Printed Text' 15)
[ "$printed" != "$free" ] || driven_fail "the printed-text test did not open"
echo "ok: Sweden chosen, not printed, the printed-text test opened"

driven_expect_running
echo "PASSED: the speed test's texts are chosen with the mouse and with the keys"
