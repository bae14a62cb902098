#!/usr/bin/env bash
# A learner with a German keyboard layout, whose keypad's decimal key types ",", passes a
# number-pad lesson of decimals: that key is the pad's point. The drill saves the item reached
# when it is left, so the saved index tells whether the point was taken.
source "$(dirname "$0")/lib.sh"
driven_require setxkbmap
driven_start_display 1024x768
driven_install_copy
numpad="$DRIVEN_DIR/Quillora/Data/English/T_Character/Numpad"
printf 'Point\r\n0.5 5\r\n' >"$numpad/00.txt"
setxkbmap -layout de || { echo "SKIPPED: the German keyboard layout is not installed"; exit 77; }
driven_start_quillora
driven_login anna
main=$(driven_main_window)
settings="$(driven_user_dir anna)/setting.ini"

# Home screen: English at (+680, +220) of the background at (32, 94); with L = 14, T = 50 on a
# 1024 x 768 screen the junior drill's btnToNumpad is at (L + 720, T + 55) and the pad's Return
# at (L + 830, T + 655).
english=(742 334)
to_numpad=(764 115)
return_button=(864 721)

driven_open_junior_drill "$main" "${english[@]}"
driven_click "$junior" "${to_numpad[@]}"
pad=$(driven_wait_window 'Number Keyboard' 15)
# The decimal key at its NumLock level, as the German layout gives it: KP_Separator, typing ",".
driven_keys "$pad" KP_0 KP_Separator KP_5
sleep 1
driven_click "$pad" "${return_button[@]}"
driven_wait_window_gone "$pad" 10
driven_wait_file "$settings" "^NumpadTrain_Index *= *1[[:space:]]*\$" 10 ||
  driven_fail "the keypad's comma was not taken as the point: $(grep -i NumpadTrain_Index "$settings")"
driven_expect_running
echo "PASSED: the keypad's decimal key is the pad's point on a comma layout"
