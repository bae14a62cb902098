#!/usr/bin/env bash
# A learner closes a dialog of the speed test with Enter, held as a hand holds it: the dialog
# goes, the test window has the keyboard again and the test stays paused at its line; the key
# going up in the test window is no Enter of the test's.
source "$(dirname "$0")/lib.sh"
driven_require convert compare
driven_start_logged_in 1024x768 learner

# Positions from the windows' own layout on a 1024 x 768 screen.
# Home screen: Test at (742, 384). Test window: design origin (14, 50); Score at (+615, +50),
# Settings at (+835, +50), about 104 x 30; the time label in the status row at (180, 150).
test_button=(742 384)
score=(681 115)
settings_button=(901 115)
time_label=120x30+180+150
# DlgTestSetting: client 370 x 291; "Enter key" at (29 + 18, 49 + 42); OK at ((370 - 160) \ 3, 251).
setting_size=370x291
enter_key=(57 101)
setting_ok=(110 266)
# DlgHighScore: client 630 x 390.
toplist_size=630x390
# The first line of the default text, with the blank that ends it.
first_line="Lunch is the meal that sits in the middle of the day, "

time_shot() {
  driven_screenshot "$DRIVEN_DIR/screen.png"
  convert "$DRIVEN_DIR/screen.png" -crop "$time_label" +repage "$1"
}

driven_click "$main" "${test_button[@]}"
test=$(driven_wait_window '^Quillora -- Speed Test .*Screen Text' 15)
sleep 0.5

# A new line by Enter: a typed line then waits for it.
driven_click "$test" "${settings_button[@]}"
dialog=$(driven_wait_window_sized '^Quillora$' "$setting_size" 10)
driven_click "$dialog" "${enter_key[@]}"
driven_click "$dialog" "${setting_ok[@]}"
driven_wait_window_gone "$dialog" 5
driven_type "$test" "$first_line"
sleep 0.3

# The top list pauses the test; Enter closes it.
driven_click "$test" "${score[@]}"
dialog=$(driven_wait_window_sized '^Quillora$' "$toplist_size" 10)
driven_activate "$dialog"
xdotool keydown Return
sleep 0.3
xdotool keyup Return
driven_wait_window_gone "$dialog" 5
driven_wait_focus "$test" 2 || driven_fail "the test window did not get the keyboard back"
sleep 0.3
time_shot "$DRIVEN_DIR/before.png"
sleep 1.6
time_shot "$DRIVEN_DIR/after.png"
compare -metric AE "$DRIVEN_DIR/before.png" "$DRIVEN_DIR/after.png" null: 2>/dev/null ||
  driven_fail "the Enter that closed the top list set the paused test going again"
echo "ok: Enter closed the top list and the test stayed paused"

driven_expect_running
echo "PASSED: the Enter that closes a dialog stays the dialog's"
