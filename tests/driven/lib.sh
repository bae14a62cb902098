# Shared by the driven tests: Quillora on a virtual X screen with a window manager, driven with
# real X11 keys and clicks, as a learner uses it. Source this file, then call the functions.
#
#   driven_require TOOL...          skip the test (exit 77, with the reason) when a tool is missing
#   driven_start_display [WxH]      Xvfb on a free display number, then openbox; sets DISPLAY
#   driven_install_copy             a private copy of the installation folder in $DRIVEN_DIR/Quillora
#   driven_start_quillora [ARGS]    starts the copy's program in the background; sets QUILLORA_PID
#   driven_wait_window TITLE [SEC]  waits until a mapped window's title matches; prints its id
#   driven_wait_gone PID [SEC]      waits until the process has ended; fails after SEC seconds
#   driven_screenshot FILE          writes what the screen shows to a PNG
#   driven_fail MESSAGE             prints the message and ends the test as failed
#   driven_click X Y                a left click at a point of the screen
#   driven_type TEXT                types the text with real key presses
#   driven_login NAME [SEC]         waits for the home screen, then logs in (or creates) NAME
#   driven_wm_close WINDOW          the window manager's Close on a window (its Alt+F4 binding)
#   driven_running                  prints how many copies of the installed program run
#   driven_mount ARGS...            mount(8) with ARGS, the last being the mount point; unmounted
#                                   at exit before the rest is cleaned up (needs root: skips else)
#   driven_count_windows TITLE      prints how many mapped windows' titles match
#
# Everything lives in $DRIVEN_DIR, removed at exit together with every process started here.
# Each test gets its own TMPDIR, HOME and XDG_RUNTIME_DIR, so single-instance sockets and lock
# files never meet those of another test or of a copy the developer is running.

set -uo pipefail

DRIVEN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quillora-driven.XXXXXX")
DRIVEN_PIDS=()

driven_cleanup() {
  local pid
  for pid in "${DRIVEN_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${DRIVEN_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$DRIVEN_DIR"
}
trap driven_cleanup EXIT

driven_fail() {
  echo "FAILED: $*" >&2
  exit 1
}

driven_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (scripts/setup installs it)"
      exit 77
    fi
  done
}

driven_start_display() {
  local size=${1:-1280x1024} fifo="$DRIVEN_DIR/displayfd" display
  driven_require Xvfb openbox xdotool
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >"$DRIVEN_DIR/xvfb.log" 2>&1 &
  DRIVEN_PIDS+=($!)
  read -r -t 10 display <"$fifo" || driven_fail "Xvfb did not start: $(cat "$DRIVEN_DIR/xvfb.log")"
  export DISPLAY=":$display"
  openbox >"$DRIVEN_DIR/openbox.log" 2>&1 &
  DRIVEN_PIDS+=($!)
  # The window manager is up once it has claimed the screen's manager selection.
  local i
  for ((i = 0; i < 100; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  driven_fail "openbox did not start: $(cat "$DRIVEN_DIR/openbox.log")"
}

driven_install_copy() {
  local from=${QUILLORA_INSTALL_DIR:?the installation folder is not set}
  cp -r "$from" "$DRIVEN_DIR/Quillora" || driven_fail "cannot copy $from"
  export HOME="$DRIVEN_DIR/home" TMPDIR="$DRIVEN_DIR/tmp" XDG_RUNTIME_DIR="$DRIVEN_DIR/run"
  mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

driven_start_quillora() {
  QT_QPA_PLATFORM=xcb "$DRIVEN_DIR/Quillora/quillora" "$@" >>"$DRIVEN_DIR/quillora.log" 2>&1 &
  QUILLORA_PID=$!
  DRIVEN_PIDS+=("$QUILLORA_PID")
}

driven_wait_window() {
  local title=$1 seconds=${2:-10} id
  id=$(timeout "$seconds" xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -n1)
  [ -n "$id" ] || driven_fail "no window titled '$title' within ${seconds}s"
  echo "$id"
}

driven_wait_gone() {
  local pid=$1 seconds=${2:-5} i
  for ((i = 0; i < seconds * 20; i++)); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
    sleep 0.05
  done
  return 1
}

driven_screenshot() {
  import -window root "$1" || driven_fail "cannot take a screenshot"
}

driven_click() {
  xdotool mousemove --sync "$1" "$2" click 1
}

driven_type() {
  xdotool type --delay 40 "$1"
}

driven_login() {
  local name=$1 seconds=${2:-15}
  driven_wait_window '^Quillora$' "$seconds" >/dev/null
  # The login dialog takes the keyboard once it is up over the home screen.
  sleep 1
  driven_type "$name"
  xdotool key Return
  sleep 1
}

driven_wm_close() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  # openbox binds Alt+F4 to its Close action: the window gets the window manager's request.
  xdotool key alt+F4
}

driven_running() {
  local exe="$DRIVEN_DIR/Quillora/quillora" count=0 pid
  for pid in $(pgrep -x quillora); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$exe" ] && count=$((count + 1))
  done
  echo "$count"
}

DRIVEN_MOUNTS=()

driven_unmount_all() {
  local i
  for ((i = ${#DRIVEN_MOUNTS[@]} - 1; i >= 0; i--)); do
    umount "${DRIVEN_MOUNTS[$i]}" 2>/dev/null || umount -l "${DRIVEN_MOUNTS[$i]}" 2>/dev/null
  done
  DRIVEN_MOUNTS=()
}

# At exit: the programs first (a program running from a mount keeps it busy), then the mounts,
# then the rest.
driven_cleanup_with_mounts() {
  local pid
  for pid in "${DRIVEN_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${DRIVEN_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  driven_unmount_all
  driven_cleanup
}

driven_mount() {
  [ "$(id -u)" -eq 0 ] || { echo "SKIPPED: mounting needs root"; exit 77; }
  mount "$@" || { echo "SKIPPED: cannot mount here (mount $*)"; exit 77; }
  DRIVEN_MOUNTS+=("${!#}")
  trap driven_cleanup_with_mounts EXIT
}

driven_count_windows() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}
