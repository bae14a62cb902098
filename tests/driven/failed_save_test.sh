#!/usr/bin/env bash
# Saves that cannot be made are told, not lost in silence: with the user folder on a full disk,
# and again read-only, leaving a drill shows one message; the old files stay byte for byte and
# no work file is left; the session's end while such a message waits still ends the program. A
# read-only installation refuses a new user saying it cannot be written.
source "$(dirname "$0")/lib.sh"
driven_start_display 1024x768
driven_install_copy
fixtures="${QUILLORA_SOURCE_DIR:?}/tests/fixtures/records"
install="$DRIVEN_DIR/Quillora"
user="$install/Users/ann"
keep="$DRIVEN_DIR/keep"
english_x=831 english_y=335

printf 'ann;\r\n' >"$install/User.ini"
mkdir -p "$keep"
printf '[Main]\r\nBeginTest=0\r\nEnSound=1\r\n' >"$keep/setting.ini"
cp "$fixtures/MistakeEN.Dat" "$fixtures/RecordEN.Dat" "$keep/"

leave_a_drill() {
  local what=$1 i
  driven_start_quillora
  driven_login ann
  [ "$(driven_count_windows '^Quillora$')" = 1 ] || driven_fail "$what: something besides the home screen is up"
  driven_click_screen "$english_x" "$english_y"
  local drill
  drill=$(driven_wait_window 'Key Drill' 5)
  sleep 0.5
  driven_type "$drill" "qpzqpz"
  driven_wm_close "$drill"
  for ((i = 0; i < 60; i++)); do
    [ "$(driven_count_windows '^Quillora$')" = 2 ] && break
    sleep 0.05
  done
  [ "$(driven_count_windows '^Quillora$')" = 2 ] || driven_fail "$what: no message after leaving the drill"
  driven_screenshot "$DRIVEN_DIR/$what.png"
  [ -n "${QUILLORA_SHOTS:-}" ] && cp "$DRIVEN_DIR/$what.png" "$QUILLORA_SHOTS/"
  xdotool key Return
  sleep 0.3
  [ "$(driven_count_windows '^Quillora$')" = 1 ] || driven_fail "$what: the message came more than once"
  kill -TERM "$QUILLORA_PID"
  driven_wait_gone "$QUILLORA_PID" 5 || driven_fail "$what: the program did not end"
  for f in setting.ini MistakeEN.Dat RecordEN.Dat; do
    cmp -s "$keep/$f" "$user/$f" || driven_fail "$what: $f changed"
  done
  if ls -A "$user" | grep -Eqx 'temp|.*\.tmp'; then driven_fail "$what: a work file was left: $(ls -A "$user")"; fi
}

# The user folder on a small disk, filled to the last byte.
mkdir -p "$user"
driven_mount -t tmpfs -o size=256k tmpfs "$user"
cp "$keep"/* "$user/"
dd if=/dev/zero of="$user/filler" bs=4k 2>/dev/null
leave_a_drill full-disk
rm -f "$user/filler"
driven_unmount_all

# The same folder read-only.
cp "$keep"/* "$user/"
driven_mount --bind "$user" "$user"
driven_mount -o remount,bind,ro "$user"
leave_a_drill read-only

# Closing the home screen tells that the sound settings could not be saved; the session ending
# while that message waits ends the program all the same (everything that could be saved was).
driven_start_quillora
driven_login ann
driven_click_screen $((1024 - 55 + 12)) 14
for ((i = 0; i < 60; i++)); do
  [ "$(driven_count_windows '^Quillora$')" = 2 ] && break
  sleep 0.05
done
[ "$(driven_count_windows '^Quillora$')" = 2 ] || driven_fail "no message when closing could not save"
kill -TERM "$QUILLORA_PID"
driven_wait_gone "$QUILLORA_PID" 2 || driven_fail "the session's end did not end the program while the message waited"
cmp -s "$keep/setting.ini" "$user/setting.ini" || driven_fail "setting.ini changed"
driven_unmount_all

# A read-only installation: a new user cannot be written, and says so.
cp "$install/User.ini" "$keep/User.ini"
driven_mount --bind "$install" "$install"
driven_mount -o remount,bind,ro "$install"
driven_start_quillora
login=$(driven_wait_window_sized '^Quillora$' "$DRIVEN_LOGIN_SIZE" 15)
driven_type "$login" zoe
before=$(driven_count_windows '^Quillora$')
driven_keys "$login" Return
for ((i = 0; i < 60; i++)); do
  [ "$(driven_count_windows '^Quillora$')" -gt "$before" ] && break
  sleep 0.05
done
[ "$(driven_count_windows '^Quillora$')" -gt "$before" ] || driven_fail "no message when the user cannot be written"
xdotool key Return
sleep 0.3
cmp -s "$keep/User.ini" "$install/User.ini" || driven_fail "User.ini changed"
[ -e "$install/Users/zoe" ] && driven_fail "a folder was made for zoe"
kill -TERM "$QUILLORA_PID"
driven_wait_gone "$QUILLORA_PID" 5 || driven_fail "the program did not end"
echo "PASSED: failed saves are told and keep the old files"
