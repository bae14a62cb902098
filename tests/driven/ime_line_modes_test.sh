#!/usr/bin/env bash
# Lines that go on by the Space key, typed through Pinyin: the Space that picks the phrase ending
# a line is the input method's, and the line waits for the learner's own Space. The first line
# is typed, 中文 is typed while it waits (and dropped), then Space: the test must still be on its
# second line, with no record yet. 中文 and Space then finish it, all six characters right.
source "$(dirname "$0")/lib.sh"
driven_require_fcitx5
driven_start_display 1024x768
driven_install_copy
driven_chinese_screen_text $'你好世界\r\n中文'
printf '[Main]\r\nBeginTest=0\r\nNewLine=2\r\n' >"$DRIVEN_DIR/Quillora/Users/amy/setting.ini"
driven_start_session_bus
driven_start_fcitx5
driven_speed_test_in_pinyin
records="$DRIVEN_DIR/Quillora/Users/amy/RecordEX.Dat"

pick() { xdotool type --delay 80 "$1"; xdotool key "${2:-space}"; sleep 0.5; }
pick nihao
sleep 1
pick shijie
pick zhongwen 1
xdotool key space
sleep 2
shots=${QUILLORA_DRIVEN_SHOTS:-$DRIVEN_DIR}
driven_screenshot "$shots/ime_line_modes_waiting.png"
[ ! -e "$records" ] ||
  driven_fail "the Space that picked 世界 went on to the next line by itself: the test ended early (see the screenshot)"
pick zhongwen 1
xdotool key space
driven_expect_speed_record ime_line_modes_result 100.0 "the record does not show both lines typed right"
echo "PASSED: the line waited for the learner's own Space"
