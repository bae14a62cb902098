#!/usr/bin/env bash
# A learner finishes the placement test and chooses Again on the result: the placement window
# has the keyboard for the new run, so what is typed next goes to the test, not to the home
# screen behind it, where a Space pressed its English button and opened the junior key drill.
source "$(dirname "$0")/lib.sh"
driven_start_placement_test $'ab cd ef gh ij kl\r\n'

driven_type "$test_window" "ab "
driven_click "$test_window" "${finish[@]}"
result=$(driven_wait_window_sized '^Quillora$' "$result_size" 10)
driven_click "$result" "${again[@]}"
driven_wait_window_gone "$result" 10
driven_wait_focus "$test_window" 3 || driven_fail "the placement window did not get the keyboard back after Again"

# Typed as the learner types on, without choosing a window first.
xdotool type --delay 60 "ab cd "
sleep 1
[ "$(driven_count_windows '^Quillora -- Typing Course')" = 0 ] || driven_fail "the keys of the new run opened a drill"
[ "$(xdotool getwindowfocus)" = "$test_window" ] || driven_fail "the placement window lost the keyboard while typing"
driven_expect_running
echo "PASSED: after Again the new run is typed in the placement window"
