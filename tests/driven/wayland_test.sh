#!/usr/bin/env bash
# A learner on a Wayland desktop. With Wayland alone, Quillora runs on it and shows the home
# screen (it crashed as the first window was shown). With X11 beside it, as desktops offer it,
# Quillora's windows go to X11, where the places and stacking it gives them are kept.
source "$(dirname "$0")/lib.sh"
driven_require weston weston-screenshooter xdotool
if [ -z "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' 2>/dev/null | head -n1)" ]; then
  echo "SKIPPED: the Qt 6 Wayland platform is not installed (scripts/setup installs it)"
  exit 77
fi
driven_install_copy

# A compositor without a screen, of its own runtime folder; --debug lets the screenshot tool in.
export XDG_RUNTIME_DIR="$DRIVEN_DIR/wayland"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
driven_spawn "$DRIVEN_DIR/weston.log" weston --backend=headless-backend.so --socket=quillora-test \
  --width=1024 --height=768 --use-pixman --debug --idle-time=0
for ((i = 0; i < 100; i++)); do
  [ -S "$XDG_RUNTIME_DIR/quillora-test" ] && break
  sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/quillora-test" ] || driven_fail "weston did not start: $(tail -n 5 "$DRIVEN_DIR/weston.log")"
export WAYLAND_DISPLAY=quillora-test

# The colour of the screen at X,Y as the compositor shows it.
wayland_colour_at() {
  local shot
  rm -f "$DRIVEN_DIR"/shots/*.png
  mkdir -p "$DRIVEN_DIR/shots"
  (cd "$DRIVEN_DIR/shots" && weston-screenshooter >/dev/null 2>&1)
  shot=$(ls "$DRIVEN_DIR"/shots/*.png 2>/dev/null | head -n1)
  [ -n "$shot" ] || return 1
  convert "$shot" -crop "1x1+$1+$2" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

# Wayland alone: the home screen's blue at its left edge, below the title (the compositor's
# own background is grey).
QT_QPA_PLATFORM=wayland driven_spawn "$DRIVEN_DIR/quillora.log" "$DRIVEN_DIR/Quillora/quillora"
QUILLORA_PID=$DRIVEN_SPAWNED
colour=""
for ((i = 0; i < 50; i++)); do
  driven_alive "$QUILLORA_PID" || driven_fail "Quillora ended on Wayland: $(tail -n 5 "$DRIVEN_DIR/quillora.log")"
  colour=$(wayland_colour_at 12 400) && [ "$colour" = "115,132,198" ] && break
  sleep 0.2
done
[ "$colour" = "115,132,198" ] || driven_fail "the home screen does not show on Wayland (the screen's colour there: $colour)"
driven_signal TERM "$QUILLORA_PID"
for ((i = 0; i < 100; i++)); do driven_alive "$QUILLORA_PID" || break; sleep 0.05; done

# X11 beside it, no platform named: the home screen comes up on the X server.
driven_start_display 1024x768
env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland "$DRIVEN_DIR/Quillora/quillora" >>"$DRIVEN_DIR/quillora.log" 2>&1 &
QUILLORA_PID=$!
driven_track "$QUILLORA_PID"
driven_wait_window '^Quillora$' 15 >/dev/null
driven_alive "$QUILLORA_PID" || driven_fail "Quillora ended on its own"
echo "PASSED: Quillora shows its home screen on Wayland alone, and on X11 where a desktop offers both"
