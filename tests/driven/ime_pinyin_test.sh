#!/usr/bin/env bash
# Chinese through a real input method: fcitx5 with Pinyin on a private session bus. The name
# Quillora reads over the bus holds "Pinyin" once Pinyin is on; "nihao" and Space commit 你好,
# which the speed test judges right and records in characters a minute.
source "$(dirname "$0")/lib.sh"
driven_require fcitx5 fcitx5-remote dbus-daemon dbus-send python3
plugin=$(find /usr/lib -path '*qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so' 2>/dev/null | head -n1)
if [ -z "$plugin" ]; then
  echo "SKIPPED: the Qt 6 front end of fcitx5 is not installed (scripts/setup installs it)"
  exit 77
fi
probe="${QUILLORA_BINARY_DIR:?the build folder is not set}/tests/quillora_imeprobe"
[ -x "$probe" ] || driven_fail "the probe $probe is not built"

driven_start_display 1024x768
driven_install_copy
install="$DRIVEN_DIR/Quillora"
# A user who is not offered the placement test, and a Chinese screen text.
printf 'amy;\r\n' >"$install/User.ini"
mkdir -p "$install/Users/amy"
printf '[Main]\r\nBeginTest=0\r\n' >"$install/Users/amy/setting.ini"
python3 -c 'import sys; open(sys.argv[1], "wb").write("你好\r\n".encode("gbk"))' \
  "$install/Data/English/E_General/lunch.txt"
driven_start_session_bus
driven_start_fcitx5

# The name, as the program reads it, in a text field of its own.
"$probe" >"$DRIVEN_DIR/probe.log" 2>&1 &
probe_pid=$!
DRIVEN_PIDS+=("$probe_pid")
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

# Log in and open the speed test.
driven_start_quillora
driven_login amy
home=$(driven_main_window)
# The home screen's Speed Test button, second in its column, on a 1024 x 768 screen.
driven_click "$home" 800 390
test_window=$(driven_wait_window 'Speed Test' 10)
xdotool windowfocus --sync "$test_window"
sleep 0.5
for ((i = 0; i < 50; i++)); do
  fcitx5-remote -s pinyin
  [ "$(driven_fcitx5_call CurrentInputMethod)" = pinyin ] && break
  sleep 0.2
done
xdotool type --delay 80 nihao
xdotool key space
records="$install/Users/amy/RecordEX.Dat"
for ((i = 0; i < 100; i++)); do
  [ -s "$records" ] && break
  sleep 0.1
done
driven_screenshot "${QUILLORA_DRIVEN_SHOTS:-$DRIVEN_DIR}/ime_result.png"
[ -s "$records" ] || driven_fail "no record after typing nihao and Space (see the screenshot)"
python3 - "$records" <<'PY' || driven_fail "the record does not show 你好 typed right"
import struct, sys
data = open(sys.argv[1], "rb").read()
date, speed, rate, n = struct.unpack_from("<dffH", data, 0)
lesson = data[18:18 + n].decode("gbk")
print(f"record: {lesson} {speed} characters a minute, {rate} %")
sys.exit(0 if lesson == "Screen Text" and rate == 100 and speed > 0 else 1)
PY
echo "PASSED: the name held Pinyin and 你好 reached the test"
