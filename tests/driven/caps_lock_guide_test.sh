#!/usr/bin/env bash
# With CapsLock on, the letter keys type capitals and Shift the small letters: the senior key
# drill's on-screen keyboard then lights Shift for a small letter and none for a capital. The
# X server turns CapsLock off only when its key comes up; while the key that turns it off is
# still held, the keyboard already shows the letters as they will type.
source "$(dirname "$0")/lib.sh"
driven_require xdotool xset convert
driven_start_display 1024x768
driven_install_copy
printf 'CapsLock\r\naA\r\n' >"$DRIVEN_DIR/Quillora/Data/English/T_Character/Standard/00.txt"
driven_start_quillora
driven_login carla
main=$(driven_main_window)

# Home screen: English at (742, 334); the junior drill's senior tab near (513, 71). The senior
# drill's keyboard lies at (L + 46, T + 356) with L = 14, T = 50: the A key's face is at
# (140, 560), the left and right Shift faces at (112, 600) and (575, 600).
driven_open_junior_drill "$main" 742 334
driven_click "$junior" 513 71
senior=$(driven_wait_window '^Quillora -- Typing Course .* Key Drill \(Senior\)' 15)
driven_activate "$senior"

pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tail -n1
}
lit=EC541C
# Fails unless, within 3 s, the A key is lit and the right Shift is lit as WANT says (yes or
# no): a busy machine may still show the flash of the key just typed.
expect_shift() {
  local want=$1 when=$2 shot="$DRIVEN_DIR/$3.png" a right left i problem
  sleep 0.3
  for ((i = 0; i < 10; i++)); do
    driven_screenshot "$shot"
    a=$(pixel "$shot" 140 560) right=$(pixel "$shot" 575 600) left=$(pixel "$shot" 112 600)
    problem=""
    [ "$a" = "$lit" ] || problem="the A key is not lit (#$a)"
    [ "$left" != "$lit" ] || problem="the left Shift is lit for A"
    if [ "$want" = yes ]; then
      [ "$right" = "$lit" ] || problem="no Shift is lit"
    else
      [ "$right" != "$lit" ] || problem="Shift is lit"
    fi
    [ -z "$problem" ] && return 0
    sleep 0.3
  done
  driven_fail "$when: $problem"
}

caps() { xset q | sed -n 's/.*Caps Lock: *\([a-z]*\).*/\1/p'; }
[ "$(caps)" = off ] || driven_fail "CapsLock is on before the test"
expect_shift no "small a, CapsLock off" off

xdotool keydown Caps_Lock
sleep 0.1
xdotool keyup Caps_Lock
[ "$(caps)" = on ] || driven_fail "CapsLock did not come on"
expect_shift yes "small a, CapsLock on" on

xdotool key shift+a  # types "a" with CapsLock on
expect_shift no "capital A, CapsLock on" capital

# The key that turns CapsLock off, held: the lock goes when it comes up.
xdotool keydown Caps_Lock
expect_shift yes "capital A, CapsLock going off" held
xdotool keyup Caps_Lock
[ "$(caps)" = off ] || driven_fail "CapsLock did not go off"
expect_shift yes "capital A, CapsLock off" released
driven_expect_running
echo "PASSED: the keyboard lights Shift as CapsLock makes the letters type"
