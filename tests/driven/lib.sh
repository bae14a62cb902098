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
#   driven_click_screen X Y         a left click at a point of the screen
#   driven_wm_close WINDOW          the window manager's Close on a window (its Alt+F4 binding)
#   driven_running                  prints how many copies of the installed program run
#
# For dialogs and choosers (all of Quillora's windows are titled "Quillora", so a dialog is told
# apart by its client size, which is fixed in its code):
#   driven_wait_window_sized TITLE WxH [SEC]   waits for a mapped window of that title and size
#   driven_wait_window_gone WINDOW [SEC]       waits until the window is no longer mapped
#   driven_window_origin WINDOW                prints the window's top-left corner as "X Y"
#   driven_click WINDOW X Y                    a left click at (X, Y) of the window's client area
#   driven_double_click WINDOW X Y             a left double-click there
#   driven_keys WINDOW KEY...                  activates the window and types the keys (xdotool names)
#   driven_type WINDOW TEXT                    activates the window and types the text
#   driven_wait_file FILE PATTERN [SEC]        waits until a line of the file matches (grep -E, any case)
#   driven_user_dir NAME                       prints the folder of a user in the private copy
#   driven_login NAME [SEC]                    logs NAME in by typing the name into the login
#                                              dialog; answers the placement offer with No
#   driven_login_only NAME [SEC]               the same, leaving the placement offer open
#   driven_main_window                         prints the id of the home screen (after driven_login)
#   driven_highlight_band WINDOW X Y0 Y1       the selected row of a list, found on the screen: the
#                                              first run of selection colour in column X from Y0
#                                              to Y1 of the window, printed as "TOP HEIGHT"; a list's
#                                              row height depends on the fonts installed, so tests
#                                              measure it from the row the list selects on opening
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

driven_click_screen() {
  xdotool mousemove --sync "$1" "$2" click 1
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

# ---- dialogs and choosers

# Every id of a mapped Quillora window whose title matches (grep -E); empty when there is none.
# Qt leaves the old-style name of some dialogs empty, so the title is read from the window's
# own name as the window manager shows it.
driven_windows_titled() {
  local id
  for id in $(xdotool search --onlyvisible --class quillora 2>/dev/null); do
    xdotool getwindowname "$id" 2>/dev/null | grep -qE "$1" && echo "$id"
  done
}

driven_wait_window_sized() {
  local title=$1 size=$2 seconds=${3:-10} i id geometry
  for ((i = 0; i < seconds * 20; i++)); do
    for id in $(driven_windows_titled "$title"); do
      geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/^ *Geometry: //p')
      [ "$geometry" = "$size" ] && { echo "$id"; return 0; }
    done
    sleep 0.05
  done
  driven_fail "no $size window titled '$title' within ${seconds}s"
}

driven_wait_window_gone() {
  local window=$1 seconds=${2:-10} i
  for ((i = 0; i < seconds * 20; i++)); do
    xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.05
  done
  driven_fail "window $window still shown after ${seconds}s"
}

driven_window_origin() {
  xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/^ *Position: \([-0-9]*\),\([-0-9]*\).*/\1 \2/p'
}

# Moves the pointer to a point of the window's client area; fails when it did not get there.
driven_point_at() {
  local window=$1 x=$2 y=$3 origin
  origin=$(driven_window_origin "$window")
  [ -n "$origin" ] || driven_fail "window $window is gone"
  set -- $origin
  xdotool mousemove --sync $(($1 + x)) $(($2 + y)) || driven_fail "cannot move the pointer"
}

driven_click() {
  driven_point_at "$@"
  xdotool click 1
}

driven_double_click() {
  driven_point_at "$@"
  xdotool click --repeat 2 --delay 80 1
}

driven_activate() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" >/dev/null 2>&1
}

driven_keys() {
  local window=$1
  shift
  driven_activate "$window"
  xdotool key --delay 60 "$@"
}

driven_type() {
  driven_activate "$1"
  xdotool type --delay 40 "$2"
}

driven_wait_file() {
  local file=$1 pattern=$2 seconds=${3:-10} i
  for ((i = 0; i < seconds * 20; i++)); do
    grep -qiE "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  driven_fail "$file does not match '$pattern' within ${seconds}s (it holds: $(cat "$file" 2>/dev/null))"
}

driven_user_dir() {
  echo "$DRIVEN_DIR/Quillora/Users/$1"
}

# The login dialog's client size and the placement offer's (DlgUr_UserLogin, DlgUr_IfBeginTest).
DRIVEN_LOGIN_SIZE=300x297
DRIVEN_OFFER_SIZE=320x230

driven_login_only() {
  local name=$1 seconds=${2:-15} login
  login=$(driven_wait_window_sized '^Quillora$' "$DRIVEN_LOGIN_SIZE" "$seconds")
  # The name box has the focus when the dialog opens.
  driven_type "$login" "$name"
  driven_keys "$login" Return
  driven_wait_window_gone "$login" "$seconds"
}

driven_login() {
  local name=$1 seconds=${2:-15} offer
  driven_login_only "$name" "$seconds"
  # The offer comes while the user's placement flag is set, as it is for a new user.
  if ! grep -qiE '^BeginTest *= *0' "$(driven_user_dir "$name")/setting.ini" 2>/dev/null; then
    offer=$(driven_wait_window_sized '^Quillora$' "$DRIVEN_OFFER_SIZE" "$seconds")
    driven_keys "$offer" Escape
    driven_wait_window_gone "$offer" "$seconds"
  fi
}

driven_main_window() {
  local screen
  screen=$(xdpyinfo 2>/dev/null | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p')
  driven_wait_window_sized '^Quillora$' "$screen" 5
}

driven_highlight_band() {
  local window=$1 x=$2 y0=$3 y1=$4 shot="$DRIVEN_DIR/band.png" origin
  origin=$(driven_window_origin "$window")
  [ -n "$origin" ] || driven_fail "window $window is gone"
  set -- $origin
  import -window root "$shot" || driven_fail "cannot take a screenshot"
  # The selection colour of the lists is a blue: blue well above red.
  convert "$shot" -crop "1x$((y1 - y0))+$(($1 + x))+$(($2 + y0))" +repage txt:- 2>/dev/null |
    awk -v y0="$y0" -F'[ :(),]+' '
      /^#/ { next }
      { blue = ($5 - $3 > 60) }
      blue && top == "" { top = y0 + $2 }
      !blue && top != "" { print top, y0 + $2 - top; found = 1; exit }
      END { if (!found && top != "") print top, y0 + $2 + 1 - top }'
}
