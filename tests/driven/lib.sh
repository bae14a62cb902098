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

# Input methods (fcitx5 with Pinyin), for the tests that type Chinese:
#
#   driven_start_session_bus        a private D-Bus session bus; sets DBUS_SESSION_BUS_ADDRESS
#   driven_start_fcitx5             fcitx5 in a known state (US keyboard and Pinyin, no cloud,
#                                   no prediction, no spelling), owning its bus name; sets the
#                                   variables that make Qt use it. Needs driven_install_copy first.
#   driven_fcitx5_call METHOD       calls a method of fcitx5's controller; prints the answer
#   driven_wait_file_text FILE TEXT [SEC]  waits until FILE holds TEXT

driven_start_session_bus() {
  driven_require dbus-daemon dbus-send
  local pid
  pid=$(dbus-daemon --session --address="unix:path=$DRIVEN_DIR/bus" --fork --print-pid 2>"$DRIVEN_DIR/dbus.log") ||
    driven_fail "dbus-daemon did not start: $(cat "$DRIVEN_DIR/dbus.log")"
  DRIVEN_PIDS+=("$pid")
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$DRIVEN_DIR/bus"
}

driven_start_fcitx5() {
  driven_require fcitx5
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
  mkdir -p "$XDG_CONFIG_HOME/fcitx5/conf" "$XDG_DATA_HOME"
  printf '%s\n' '[Groups/0]' 'Name=Default' 'Default Layout=us' 'DefaultIM=pinyin' \
    '[Groups/0/Items/0]' 'Name=keyboard-us' 'Layout=' '[Groups/0/Items/1]' 'Name=pinyin' 'Layout=' \
    '[GroupOrder]' '0=Default' >"$XDG_CONFIG_HOME/fcitx5/profile"
  printf '%s\n' '[Hotkey/TriggerKeys]' '0=Control+space' '[Behavior]' 'ShareInputState=All' \
    'ShowInputMethodInformation=False' >"$XDG_CONFIG_HOME/fcitx5/config"
  printf '%s\n' 'CloudPinyinEnabled=False' 'Prediction=False' >"$XDG_CONFIG_HOME/fcitx5/conf/pinyin.conf"
  fcitx5 --disable=kimpanel,notificationitem,wayland,waylandim,spell >"$DRIVEN_DIR/fcitx5.log" 2>&1 &
  DRIVEN_PIDS+=($!)
  local i
  for ((i = 0; i < 100; i++)); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true' && break
    sleep 0.1
  done
  ((i < 100)) || driven_fail "fcitx5 did not take its bus name: $(cat "$DRIVEN_DIR/fcitx5.log")"
  export QT_IM_MODULE=fcitx GTK_IM_MODULE=fcitx XMODIFIERS=@im=fcitx
}

driven_fcitx5_call() {
  dbus-send --session --print-reply=literal --dest=org.fcitx.Fcitx5 /controller \
    "org.fcitx.Fcitx.Controller1.$1" 2>/dev/null | sed 's/^ *//'
}

driven_wait_file_text() {
  local file=$1 text=$2 seconds=${3:-10} i
  for ((i = 0; i < seconds * 10; i++)); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
