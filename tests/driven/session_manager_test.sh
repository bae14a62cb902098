#!/usr/bin/env bash
# A desktop's session manager and Quillora: a checkpoint of the session (the desktop saving it
# while it goes on) leaves the program running with the drill being typed in; the end of the
# session, with the lesson's end question waiting, ends it within 2 s, the lesson's mistakes
# saved once and the user's sound settings with them; the next start shows the login again.
source "$(dirname "$0")/lib.sh"
manager="${QUILLORA_BINARY_DIR:?the build folder is not set}/tests/quillora_sessionmanager"
if [ ! -x "$manager" ]; then
  echo "SKIPPED: no session manager was built (libsm-dev is missing; scripts/setup installs it)"
  exit 77
fi
driven_start_display 1024x768
driven_install_copy
users="$DRIVEN_DIR/Quillora/Users"
log="$DRIVEN_DIR/manager.log"
english_x=831 english_y=335

# How many lines of the manager's log say STEP.
steps() { grep -cx "$1" "$log" 2>/dev/null; }

wait_steps() {
  local step=$1 count=$2 i
  for ((i = 0; i < 100; i++)); do
    [ "$(steps "$step")" -ge "$count" ] && return 0
    sleep 0.05
  done
  driven_fail "the session manager did not see '$step' $count times: $(tr '\n' ' ' <"$log")"
}

driven_spawn "$log" "$manager" "$DRIVEN_DIR/manager.address"
manager_pid=$DRIVEN_SPAWNED
for ((i = 0; i < 100; i++)); do
  [ -s "$DRIVEN_DIR/manager.address" ] && break
  sleep 0.05
done
[ -s "$DRIVEN_DIR/manager.address" ] || driven_fail "the session manager did not start: $(cat "$log")"

lesson="$DRIVEN_DIR/Quillora/Data/English/T_Character/Standard/90.txt"
printf 'Short\r\nfj\r\n' >"$lesson"
printf 'ann;\r\n' >"$DRIVEN_DIR/Quillora/User.ini"
mkdir -p "$users/ann"
printf '[Main]\r\nBeginTest=0\r\n[English]\r\nKeyTrain_FileName=%s\r\nKeyTrain_Index=0\r\n' "$lesson" |
  iconv -f UTF-8 -t GBK >"$users/ann/setting.ini"

export SESSION_MANAGER
SESSION_MANAGER=$(cat "$DRIVEN_DIR/manager.address")
driven_start_quillora
unset SESSION_MANAGER
driven_login ann
wait_steps registered 1
driven_click_screen "$english_x" "$english_y"
drill=$(driven_wait_window 'Key Drill' 5)
sleep 0.5
# Two wrong keys on J.
driven_type "$drill" fxx

kill -USR2 "$manager_pid"
wait_steps saved 2
sleep 1
driven_alive "$QUILLORA_PID" || driven_fail "a checkpoint of the session ended the program"
[ "$(driven_count_windows 'Key Drill')" = 1 ] || driven_fail "the drill is gone after a checkpoint"
[ -e "$users/ann/MistakeEN.Dat" ] && driven_fail "a checkpoint saved the drill's mistakes while it went on"
echo "ok: a checkpoint leaves the drill running"

driven_type "$drill" j
driven_wait_window_sized '^Quillora$' 300x160 5 >/dev/null
kill -USR1 "$manager_pid"
driven_wait_gone "$QUILLORA_PID" 2 || driven_fail "the program still runs 2 s after the session ended"
wait_steps ended 1
mistakes=$(od -An -tx1 "$users/ann/MistakeEN.Dat" 2>/dev/null | tr -d ' \n')
# One record: the key J, counted 2.
[ "$mistakes" = 01004a0200 ] || driven_fail "the mistakes file holds $mistakes, not J counted 2"
grep -q '^EnSound=' "$users/ann/setting.ini" || driven_fail "the sound settings were not saved as the session ended"
echo "ok: the end of the session ends the program, saving once"

driven_start_quillora
driven_wait_window_sized '^Quillora$' "$DRIVEN_LOGIN_SIZE" 15 >/dev/null
echo "PASSED: a checkpoint keeps the program, the session's end ends it"
