#!/usr/bin/env bash
# A Chinese user name typed through Pinyin in the login dialog: 中文 picked with a number key, 你好
# with Space, 世界 with a click on the input method's own candidate window, and Login clicked
# straight after that click. The new user is 中文你好世界, every character once, none lost.
source "$(dirname "$0")/lib.sh"
driven_require_fcitx5
driven_start_display 1024x768
driven_install_copy
driven_start_session_bus
driven_start_fcitx5
driven_start_quillora
login=$(driven_wait_window_sized '^Quillora$' "$DRIVEN_LOGIN_SIZE" 15)
xdotool windowfocus --sync "$login"
sleep 0.5
driven_switch_to_pinyin

# The candidate window, once it shows the candidates of all the letters typed.
candidates() {
  local i window=""
  for ((i = 0; i < 50; i++)); do
    window=$(xdotool search --onlyvisible --name '^Fcitx5 Input Window$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || driven_fail "the candidate window did not show"
  sleep 1
  echo "$window"
}

xdotool type --delay 80 zhongwen
candidates >/dev/null
xdotool key 1
sleep 0.5
xdotool type --delay 80 nihao
candidates >/dev/null
xdotool key space
sleep 0.5
xdotool type --delay 80 shijie
window=$(candidates)
eval "$(xdotool getwindowgeometry --shell "$window")"
read -r ox oy < <(driven_window_origin "$login")
# The first candidate, then Login (at (82, 268) of the dialog) 50 ms later.
xdotool mousemove $((X + 25)) $((Y + 15)) click 1 sleep 0.05 mousemove $((ox + 82)) $((oy + 268)) click 1
driven_wait_window_gone "$login" 10 || {
  driven_screenshot "${QUILLORA_DRIVEN_SHOTS:-$DRIVEN_DIR}/ime_login_name.png"
  driven_fail "the click on Login after the candidate click was lost"
}
name=$(python3 -c 'import sys; print(open(sys.argv[1], "rb").read().decode("gbk").split(";")[0])' \
  "$DRIVEN_DIR/Quillora/User.ini")
[ "$name" = 中文你好世界 ] || driven_fail "the user made is '$name', not 中文你好世界"
[ -d "$DRIVEN_DIR/Quillora/Users/中文你好世界" ] || driven_fail "no folder for the user 中文你好世界"
echo "PASSED: the Chinese name typed through Pinyin made the user 中文你好世界"
