#!/usr/bin/env bash
# Windows the home screen owns: each is the window manager's transient of its owner and left
# out of the taskbar, so the home screen's button is the only one; they stay above their owner
# when it is brought forward, go with it when it is minimised and come back above it, with the
# keyboard, when it is restored; a closed dialog gives the keyboard back to the window under it,
# and the home screen brought forward hands the keyboard on to the drill over it.
# Under openbox (the X properties, the stacking, the keyboard), then, when icewm is installed,
# under icewm and its taskbar.
source "$(dirname "$0")/lib.sh"
driven_require xprop xwininfo
driven_start_logged_in 1024x768 learner

# Positions on a 1024 x 768 screen: English on the home screen; the junior drill's minimise
# button and Settings; the settings dialog DlgEn_SoundSetting, 300 x 213.
english=(742 334)
minimise=(943 15)
settings_button=(905 120)
settings_size=300x213
drill_title='^Quillora -- Typing Course .* Key Drill \(Junior\)'

transient_for() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p'; }
left_out() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
hex() { printf '0x%x' "$1"; }
# True when window $1 lies above window $2 in the window manager's stacking order.
above() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' |
    awk -v a="$(hex "$1")" -v b="$(hex "$2")" '$1 == a { pa = NR } $1 == b { pb = NR } END { exit !(pa && pb && pa > pb) }'
}
# Long enough for the sanitizer build on a busy machine.
wait_focus() { driven_wait_focus "$1" 10; }
open_settings() {
  driven_click "$junior" "${settings_button[@]}"
  dialog=$(driven_wait_window_sized '^Quillora$' "$settings_size" 10)
}
close_settings() {
  driven_keys "$dialog" Escape
  driven_wait_window_gone "$dialog" 5
  wait_focus "$junior" || driven_fail "$1: the drill did not get the keyboard back from its closed dialog"
}

# ---- openbox
[ -z "$(transient_for "$main")" ] || driven_fail "the home screen is transient for another window"
left_out "$main" && driven_fail "the home screen is left out of the taskbar"
driven_open_junior_drill "$main" "${english[@]}"
[ "$(transient_for "$junior")" = "$(hex "$main")" ] || driven_fail "the drill is not transient for the home screen"
left_out "$junior" || driven_fail "the drill has a taskbar button of its own"
open_settings
[ "$(transient_for "$dialog")" = "$(hex "$junior")" ] || driven_fail "the drill's dialog is not transient for the drill"
left_out "$dialog" || driven_fail "the drill's dialog has a taskbar button of its own"
close_settings openbox

# The home screen brought forward (as a taskbar button or a window list does) hands the
# keyboard on to its drill, which stays above it (alt_tab_test.sh has the keys that follow).
xdotool windowactivate "$main" >/dev/null 2>&1
sleep 0.3
wait_focus "$junior" || driven_fail "the home screen brought forward kept the keyboard under its drill"
above "$junior" "$main" || driven_fail "the home screen came over its drill"

# The drill's minimise button takes the home screen down with it; restored, the drill is back
# above the home screen with the keyboard, and still out of the taskbar. The drill has the
# keyboard first: a click on it while the home screen has the keyboard is now and then taken by
# openbox as the click that gives it the keyboard, and the button never hears of it.
driven_activate "$junior"
driven_click "$junior" "${minimise[@]}"
driven_wait_window_gone "$junior" 5
driven_wait_window_gone "$main" 5
xdotool windowactivate "$main" >/dev/null 2>&1
junior=$(driven_wait_window "$drill_title" 10)
wait_focus "$junior" || driven_fail "the restored drill does not have the keyboard"
above "$junior" "$main" || driven_fail "the drill came back under the home screen"
left_out "$junior" || driven_fail "the restored drill has a taskbar button of its own"
echo "ok: under openbox the owned windows are transients left out of the taskbar"

# ---- icewm, on the same screen: it takes the windows over from openbox, and the drill is
# opened afresh under it.
if ! type -P icewm >/dev/null 2>&1; then
  echo "PASSED: under openbox (icewm is not installed)"
  exit 0
fi
driven_keys "$junior" alt+F4
driven_wait_window_gone "$junior" 5
# (Unless the suite runs under icewm already.)
if [ "$DRIVEN_WM" != icewm ]; then
  mkdir -p "$DRIVEN_DIR/icewm"
  driven_spawn "$DRIVEN_DIR/icewm.log" env ICEWM_PRIVCFG="$DRIVEN_DIR/icewm" icewm --replace
fi
# The task buttons are windows of icewm's own, children of its task pane.
pane=""
for ((i = 0; i < 100; i++)); do
  pane=$(xwininfo -root -tree 2>/dev/null | awk '$2 == "\"TaskPane\":" { print $1; exit }')
  [ -n "$pane" ] && break
  sleep 0.05
done
[ -n "$pane" ] || driven_fail "icewm showed no taskbar: $(tail -n 5 "$DRIVEN_DIR/icewm.log")"
task_buttons() {
  local id
  for id in $(xwininfo -id "$pane" -children 2>/dev/null | awk '/^ +0x/ { print $1 }'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
  done
}
expect_one_button() {
  local n i
  for ((i = 0; i < 100; i++)); do
    n=$(task_buttons | wc -l)
    [ "$n" = 1 ] && return 0
    sleep 0.1
  done
  driven_screenshot "$DRIVEN_DIR/taskbar.png"
  driven_fail "$1: $n taskbar buttons, not the home screen's alone"
}
expect_one_button "the home screen alone"
driven_open_junior_drill "$main" "${english[@]}"
expect_one_button "with the drill open"
open_settings
expect_one_button "with the drill and its dialog open"
close_settings icewm

# Minimised from the drill's own button, restored from the home screen's taskbar button; a few
# times, as icewm now and then lost the drill's mark at a restore and gave it a button.
for ((round = 1; round <= 4; round++)); do
  driven_activate "$junior"
  driven_click "$junior" "${minimise[@]}"
  driven_wait_window_gone "$junior" 5
  driven_wait_window_gone "$main" 5
  read -r bx by < <(xdotool getwindowgeometry "$(task_buttons | head -n1)" | sed -n 's/^ *Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  xdotool mousemove --sync $((bx + 20)) $((by + 10)) click 1
  junior=$(driven_wait_window "$drill_title" 10)
  wait_focus "$junior" || driven_fail "icewm: the restored drill does not have the keyboard (restore $round)"
  above "$junior" "$main" || driven_fail "icewm: the drill came back under the home screen (restore $round)"
  expect_one_button "after restore $round"
done

# icewm's own Alt+Tab to the home screen leaves the drill above it, with the keyboard.
xdotool key alt+Tab
sleep 1
above "$junior" "$main" || driven_fail "icewm: Alt+Tab put the home screen over the drill"
wait_focus "$junior" || driven_fail "icewm: Alt+Tab left the keyboard in the home screen under the drill"
driven_expect_running
echo "PASSED: the home screen's is the only taskbar button, and its windows stay above it"
