#!/usr/bin/env bash
# A learner types the junior key drill's first items right, faster than the window handles
# each key, so keys reach it together: none of them is booked as a mistake, and leaving the
# drill leaves the fallible-key lesson as it was (it is rewritten only from mistakes).
source "$(dirname "$0")/lib.sh"
driven_start_logged_in 1024x768 learner

# Home screen: English at (+680, +220) of the background at (32, 94); the drill's Return at
# (L + 830, T + 655) with L = 14, T = 50 on a 1024 x 768 screen.
english=(742 334)
return_button=(864 721)
fallible="$DRIVEN_DIR/Quillora/Data/English/T_Character/Standard/02.txt"
before=$(md5sum <"$fallible")

driven_open_junior_drill "$main" "${english[@]}"
driven_activate "$junior"
# The first four items of the default lesson, "ff jj ff jj", then "fj jf fj jf", and so on,
# one key a millisecond.
xdotool type --delay 1 "ffjjffjjfjjffjjfddkkddkkdkkddkkd"
sleep 1
driven_click "$junior" "${return_button[@]}"
driven_wait_window_gone "$junior" 10
driven_wait_file "$settings" "^KeyTrain_Index *= *16[[:space:]]*\$" 10
[ "$before" = "$(md5sum <"$fallible")" ] ||
  driven_fail "right keys typed fast were booked as mistakes: 02.txt now begins $(head -3 "$fallible" | tr '\r\n' '  ')"
driven_expect_running
echo "PASSED: right keys typed fast book no mistake"
