#!/usr/bin/env bash
# Chinese through a real input method: fcitx5 with Pinyin on a private session bus. The name
# Quillora reads over the bus holds "Pinyin" once Pinyin is on; "nihao" and Space commit 你好,
# which the speed test judges right and records in characters a minute.
source "$(dirname "$0")/lib.sh"
driven_require_fcitx5
probe="${QUILLORA_BINARY_DIR:?the build folder is not set}/tests/quillora_imeprobe"
[ -x "$probe" ] || driven_fail "the probe $probe is not built"

driven_start_display 1024x768
driven_install_copy
# A user who is not offered the placement test, and a Chinese screen text.
driven_chinese_screen_text 你好
driven_start_session_bus
driven_start_fcitx5

# The name, as the program reads it, in a text field of its own.
QT_QPA_PLATFORM=xcb driven_spawn "$DRIVEN_DIR/probe.log" "$probe"
probe_pid=$DRIVEN_SPAWNED
field=$(driven_wait_window '^imeprobe$' 10)
xdotool windowfocus --sync "$field"
for ((i = 0; i < 50; i++)); do
  fcitx5-remote -s pinyin
  grep -q '^name=.*Pinyin' "$DRIVEN_DIR/probe.log" && break
  sleep 0.2
done
grep -q '^name=.*Pinyin' "$DRIVEN_DIR/probe.log" ||
  driven_fail "the name read over D-Bus never held Pinyin: $(tr '\n' ' ' <"$DRIVEN_DIR/probe.log") (fcitx5 says '$(driven_fcitx5_call CurrentInputMethod)')"
kill "$probe_pid"
fcitx5-remote -s keyboard-us

# Log in and type in the speed test.
driven_speed_test_in_pinyin
xdotool type --delay 80 nihao
xdotool key space
driven_expect_speed_record ime_result 100.0 "the record does not show 你好 typed right"
echo "PASSED: the name held Pinyin and 你好 reached the test"
