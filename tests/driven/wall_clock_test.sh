#!/usr/bin/env bash
# The learner's system clock is stepped while a speed test runs: an hour back, then a day on, as
# a time service or the learner setting the clock does. The test's time is typing time all the
# same: the stored speed is that of the seconds typed (not of the hour taken off, which gave a
# speed per one second, nor of the day put on, which gave 0 and no record), and the record is
# dated by the day the clock shows when the test ends. Only the program's wall clock is moved
# (libfaketime); the system's own stays as it is.
source "$(dirname "$0")/lib.sh"
faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1)
if [ -z "$faketime_lib" ]; then
  echo "SKIPPED: libfaketime is not installed (scripts/setup installs it)"
  exit 77
fi
driven_require perl
driven_start_display 1024x768
driven_install_copy
user=learner
dir=$(driven_user_dir "$user")
mkdir -p "$dir"
printf '[Main]\r\nBeginTest=0\r\n' >"$dir/setting.ini"
shift_file="$DRIVEN_DIR/clock-shift"
echo "+0" >"$shift_file"
# The sanitizers' run-time would refuse a library loaded before it.
QT_QPA_PLATFORM=xcb driven_spawn "$DRIVEN_DIR/quillora.log" env LD_PRELOAD="$faketime_lib" \
  FAKETIME_TIMESTAMP_FILE="$shift_file" FAKETIME_NO_CACHE=1 DONT_FAKE_MONOTONIC=1 \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  "$DRIVEN_DIR/Quillora/quillora"
QUILLORA_PID=$DRIVEN_SPAWNED
driven_login "$user"
main=$(driven_main_window)

# Home screen: Test at (742, 384). The test window: Finish Test at (774, 722).
driven_click "$main" 742 384
test=$(driven_wait_window '^Quillora -- Speed Test .*Screen Text' 15)
driven_activate "$test"

# The local day a day from now, as the record files count days (day 25569 is 1 January 1970).
day_ahead() {
  perl -MTime::Local=timegm -e 'my @t = localtime(time + 86400);
    print int(timegm(0, 0, 0, $t[3], $t[4], $t[5]) / 86400) + 25569'
}
first_day=$(day_ahead)
# Twelve characters, with a second between the parts: at least three seconds of typing.
xdotool type --delay 100 "Lunch"
sleep 1
echo "-1h" >"$shift_file"
xdotool type --delay 100 " is"
sleep 1
echo "+1d" >"$shift_file"
xdotool type --delay 100 " the"
sleep 1
driven_click "$test" 774 722
record="$dir/RecordEX.Dat"
for ((i = 0; i < 200; i++)); do
  [ -s "$record" ] && break
  sleep 0.05
done
[ -s "$record" ] || driven_fail "the finished test stored no record (a speed of 0: the day put on was counted)"
last_day=$(day_ahead)
read -r day speed < <(perl -e 'local $/; my ($d, $s) = unpack("d< f<", <STDIN>); printf "%s %d\n", $d, $s' <"$record")
# 12 characters in 3 to 720 seconds.
((speed >= 1 && speed <= 240)) ||
  driven_fail "speed $speed characters a minute for twelve characters typed in a few seconds"
[ "$day" = "$first_day" ] || [ "$day" = "$last_day" ] ||
  driven_fail "the record is dated day $day, not the day the clock shows ($first_day)"
driven_expect_running
echo "PASSED: stepping the system clock during a test leaves its time and speed alone"
