#!/usr/bin/env bash
# A learner whose keyboard has another layout than the US one types the junior key drill's signs
# right: '+' sits unshifted on a German keyboard and '=' shifted over the 0. None of the right
# keys is booked as a mistake, so leaving the drill leaves the fallible-key lesson as it was. The
# learner's name is typed with the layout's own umlaut key.
source "$(dirname "$0")/lib.sh"
driven_require setxkbmap
driven_start_display 1024x768
driven_install_copy
lessons="$DRIVEN_DIR/Quillora/Data/English/T_Character/Standard"
printf 'Signs\r\n+a =b fj\r\n' >"$lessons/00.txt"
setxkbmap -layout de || { echo "SKIPPED: the German keyboard layout is not installed"; exit 77; }
driven_start_quillora
driven_login jürgen
main=$(driven_main_window)
settings="$(driven_user_dir jürgen)/setting.ini"
[ -d "$(driven_user_dir jürgen)" ] || driven_fail "the umlaut of the name was lost: Users holds $(ls "$DRIVEN_DIR/Quillora/Users")"

# Home screen: English at (+680, +220) of the background at (32, 94); the drill's Return at
# (L + 830, T + 655) with L = 14, T = 50 on a 1024 x 768 screen.
english=(742 334)
return_button=(864 721)
fallible="$lessons/02.txt"
before=$(md5sum <"$fallible")

driven_open_junior_drill "$main" "${english[@]}"
driven_type "$junior" "+a=b"
sleep 1
driven_click "$junior" "${return_button[@]}"
driven_wait_window_gone "$junior" 10
driven_wait_file "$settings" "^KeyTrain_Index *= *2[[:space:]]*\$" 10 ||
  driven_fail "the signs were not taken as typed: $(grep -i KeyTrain_Index "$settings")"
[ "$before" = "$(md5sum <"$fallible")" ] ||
  driven_fail "right keys of the German layout were booked as mistakes: 02.txt now begins $(head -3 "$fallible" | tr '\r\n' '  ')"
driven_expect_running
echo "PASSED: keys of another layout are judged by what they type"
