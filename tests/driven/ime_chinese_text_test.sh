#!/usr/bin/env bash
# A Chinese screen text of the shipped ones, its first line typed to its end through Pinyin:
# phrases chosen with Space and with a number key, one of them running on into the next text
# line, a wrong letter taken back inside a composition, Chinese punctuation typed through the
# input method, and one half-width comma typed with the input method off, then erased. The
# record shows the line typed with that one comma wrong: 38 of 39 judged characters right.
source "$(dirname "$0")/lib.sh"
driven_require_fcitx5
driven_start_display 1024x768
driven_install_copy
line=$(python3 -c 'import sys; print(open(sys.argv[1], "rb").read().decode("gbk").splitlines()[0])' \
  "$DRIVEN_DIR/Quillora/Data/Chinese/E_General/weekend.txt")
[ "$line" = "这个周末天气很好，阳光明亮，风也不大。爸爸提议我们一家人去城外的山上走一走。" ] ||
  driven_fail "the shipped text begins otherwise: $line"
driven_chinese_screen_text "$line"
driven_start_session_bus
driven_start_fcitx5
driven_speed_test_in_pinyin

pick() { xdotool type --delay 80 "$1"; xdotool key "${2:-space}"; sleep 0.5; }
pick zhege
sleep 1
pick zhoumo 1
# The k is taken back inside the composition; nothing typed before it goes.
xdotool type --delay 80 tianqk
xdotool key BackSpace
pick i
pick henhao
# A half-width comma with the input method off is wrong where the text has "，"; erased, then
# typed through Pinyin as the text has it.
xdotool key ctrl+space
driven_wait_input_method keyboard-us "Ctrl+Space did not switch Pinyin off"
xdotool type --delay 80 ,
xdotool key BackSpace
xdotool key ctrl+space
driven_wait_input_method pinyin "Ctrl+Space did not switch Pinyin on"
xdotool type --delay 80 ,
pick yangguangmingliang
xdotool type --delay 80 ,
pick feng
pick ye
pick buda
xdotool type --delay 80 .
# 我们一家人 runs past the end of the first text line into the second.
pick babatiyiwomenyijiaren
pick quchengwai
pick de
pick shanshang
pick zouyizou
xdotool type --delay 80 .
driven_expect_speed_record ime_chinese_text_result 97.0 "the record does not show 38 of 39 judged characters right"
echo "PASSED: the shipped line typed through Pinyin was judged character by character"
