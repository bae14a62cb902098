#!/usr/bin/env bash
# A syllable still being composed in Pinyin when the learner opens a dialog of the speed test
# (the top list, then the settings) or minimises it is dropped: the input method hands its
# letters over as the keyboard leaves the typing, and they must neither resume the test nor be
# judged. Only 你好 and 世界, committed as characters, count; the record shows every judged
# character right.
source "$(dirname "$0")/lib.sh"
driven_require_fcitx5
driven_start_display 1024x768
driven_install_copy
driven_chinese_screen_text 你好世界和平
driven_start_session_bus
driven_start_fcitx5

driven_speed_test_in_pinyin

xdotool type --delay 80 nihao
xdotool key space
sleep 1.5
# The top list (Score, at (629, 100) on a 1024 x 768 screen) and the settings (Settings, at
# (849, 100)) are each opened over a syllable being composed and closed with Esc; then the
# window is minimised (its button at (923, 3)) over one and brought back.
for button in "660 112" "880 112" "935 12"; do
  xdotool type --delay 80 shi
  # Pinyin took nihao already, so its keys now take well under a second.
  sleep 1.5
  set -- $button
  driven_click "$test_window" "$1" "$2"
  sleep 1.5
  driven_screenshot "${QUILLORA_DRIVEN_SHOTS:-$DRIVEN_DIR}/ime_dialog_open.png"
  if [ "$1" = 935 ]; then
    xdotool windowactivate "$home" >/dev/null 2>&1
    sleep 1
    xdotool windowactivate "$test_window" >/dev/null 2>&1
    sleep 1
  else
    xdotool key Escape
    sleep 1
  fi
  xdotool windowfocus --sync "$test_window"
done
xdotool type --delay 80 shijie
xdotool key space
sleep 1
# Finish Test, at (714, 705).
driven_click "$test_window" 740 715
driven_expect_speed_record ime_dialog_result 100.0 "letters of a dropped composition were judged"
echo "PASSED: a composition open when a dialog opened was dropped, not judged"
