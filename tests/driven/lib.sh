# Shared by the driven tests: Quillora on a virtual X screen with a window manager, driven with
# real X11 keys and clicks, as a learner uses it. Source this file, then call the functions.
#
#   driven_require TOOL...          skip the test (exit 77, with the reason) when a tool is missing
#   driven_start_display [WxH]      Xvfb on a free display number, then the window manager
#                                   (openbox, or the one QUILLORA_DRIVEN_WM or DRIVEN_WM names,
#                                   such as icewm with its taskbar), keys not repeated
#                                   unless DRIVEN_KEY_REPEAT=1; sets DISPLAY
#   driven_stop_display             ends that Xvfb at once, as a session that ends under its programs;
#                                   returns once it has ended
#   driven_stacks PID               prints the stacks of the process's threads (when gdb is there)
#   driven_install_copy             a private copy of the installation folder in $DRIVEN_DIR/Quillora
#   driven_start_quillora [ARGS]    starts the copy's program in the background; sets QUILLORA_PID
#   driven_busy CMD [ARGS]          runs CMD with Quillora stopped, as a busy machine holds it, so
#                                   that the input CMD sends reaches it in one batch; then lets it
#                                   go on and gives it 2 s to handle all of it
#   driven_wait_window TITLE [SEC]  waits until a mapped window's title matches; prints its id
#   driven_wait_gone PID [SEC]      waits until a process started here has ended; fails after SEC
#                                   seconds
#   driven_alive PID                whether a process started here (or handed over) still runs;
#                                   not kill -0, which may find another program by the same number
#   driven_spawn LOG CMD [ARGS]     starts another program in the background for the test, output
#                                   added to LOG, ended with the test; sets DRIVEN_SPAWNED
#   driven_track PID                hands a running program the test did not start (one Quillora
#                                   opened) to the clean-up
#   driven_screenshot FILE          writes what the screen shows to a PNG
#   driven_fail MESSAGE             prints the message and ends the test as failed
#   driven_click_screen X Y         a left click at a point of the screen
#   driven_wm_close WINDOW          the window manager's Close on a window (its Alt+F4 binding)
#   driven_wm_close_request WINDOW  a taskbar's Close on a window: the close request without
#                                   giving the window the keyboard (needs python3)
#   driven_running                  prints how many copies of the installed program run
#   driven_mount ARGS...            mount(8) with ARGS, the last being the mount point; unmounted
#                                   at exit before the rest is cleaned up (needs root: skips else)
#   driven_count_windows TITLE      prints how many mapped windows' titles match
#
# For dialogs and choosers (all of Quillora's windows are titled "Quillora", so a dialog is told
# apart by its client size, which is fixed in its code; driven_wait_window does not see dialogs
# whose old-style window name Qt leaves empty, so wait for those with driven_wait_window_sized):
#   driven_wait_window_sized TITLE WxH [SEC]   waits for a mapped window of that title and size
#   driven_wait_window_gone WINDOW [SEC]       waits until the window is no longer mapped
#   driven_window_origin WINDOW                prints the window's top-left corner as "X Y"
#   driven_click WINDOW X Y                    a left click at (X, Y) of the window's client area
#   driven_double_click WINDOW X Y             a left double-click there
#   driven_drag WINDOW X Y DX DY               presses the left button at (X, Y), moves it by
#                                              (DX, DY) and releases it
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
#   driven_open_chooser DRILL X Y WxH PROBE_X Y0 Y1  clicks (X, Y) of DRILL, waits for the WxH chooser
#                                              and measures its selected row; sets chooser,
#                                              row_top and row_height
#   driven_row_y N                             the middle of row N of the chooser opened last
#   driven_seed_records FILE DAYS MIN MAX RANGE  writes a record file of DAYS days up to today, one
#                                              record a day, speeds rising from MIN to MAX with a
#                                              small wobble, correct rates 90 to 99 (needs perl)
#
# Everything lives in $DRIVEN_DIR, removed at exit together with every process started here,
# however the test ends: passed, failed (also inside $(...)), interrupted or terminated. A test
# that is killed outright (SIGKILL, ctest's time-out) leaves its folder, but no process runs on.
# Each test gets its own TMPDIR, HOME and XDG_RUNTIME_DIR, so single-instance sockets and lock
# files never meet those of another test or of a copy the developer is running.

set -uo pipefail

DRIVEN_DIR=$(mktemp -d "${TMPDIR:-/tmp}/quillora-driven.XXXXXX")
# Every process started here or handed over by driven_track, with the moment it started: the
# system gives the number of a process that has ended to the next program that starts (soon, on
# a busy machine), and the clean-up must never end another engineer's program by that number.
DRIVEN_PIDS=()
# The window manager: openbox, unless the developer runs the suite under another one
# (QUILLORA_DRIVEN_WM=icewm) or a test sets DRIVEN_WM before starting the display.
DRIVEN_WM=${QUILLORA_DRIVEN_WM:-openbox}
declare -A DRIVEN_STARTS=() DRIVEN_GROUPS=()

# What a program is started through: as the leader of a process group of its own, so that the
# clean-up ends it together with whatever it started in turn; and ended outright when the test's
# shell dies without cleaning up (SIGKILL, as ctest's time-out kills), where setpriv can ask it.
DRIVEN_LAUNCH=()
type -P setsid >/dev/null 2>&1 && DRIVEN_LAUNCH+=(setsid)
setpriv --pdeathsig KILL true >/dev/null 2>&1 && DRIVEN_LAUNCH+=(setpriv --pdeathsig KILL --)

# The moment process PID started, in clock ticks since boot; fails when there is no such process
# or it has ended and waits to be reaped.
driven_start_time() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  # After the name, which may hold blanks and parentheses: the state first, the start 20th.
  stat=${stat##*) }
  set -- $stat
  [ "$1" != Z ] && echo "${20}"
}

# Whether PID is a process started here (or handed over) that still runs.
driven_alive() {
  local start
  start=$(driven_start_time "$1") && [ "$start" = "${DRIVEN_STARTS[$1]:-}" ]
}

# Hands a running process that the test did not start itself (the help viewer that Quillora
# opens) to the clean-up.
driven_track() {
  local start
  start=$(driven_start_time "$1") || return 0
  DRIVEN_PIDS+=("$1")
  DRIVEN_STARTS[$1]=$start
}

# Starts a program in the background, its output added to LOG, and hands it to the clean-up; sets
# DRIVEN_SPAWNED to its process number. Call it from the test's own shell, not from inside $(...).
driven_spawn() {
  local log=$1
  shift
  "${DRIVEN_LAUNCH[@]}" "$@" >>"$log" 2>&1 &
  DRIVEN_SPAWNED=$!
  driven_track "$DRIVEN_SPAWNED"
  [ ${#DRIVEN_LAUNCH[@]} -gt 0 ] && [ "${DRIVEN_LAUNCH[0]}" = setsid ] && DRIVEN_GROUPS[$DRIVEN_SPAWNED]=1
}

# Sends SIG (0 only asks) to PID and its process group, if it is one of the processes started
# here; true when something was there to get it. A group whose leader has ended is still sent
# to while its number belongs to no process: the system keeps a group's number for its members.
driven_signal() {
  local sig=$1 pid=$2
  if driven_alive "$pid"; then
    [ -n "${DRIVEN_GROUPS[$pid]:-}" ] && kill -s "$sig" -- "-$pid" 2>/dev/null && return 0
    kill -s "$sig" "$pid" 2>/dev/null
  elif [ -n "${DRIVEN_GROUPS[$pid]:-}" ] && [ ! -e "/proc/$pid" ]; then
    kill -s "$sig" -- "-$pid" 2>/dev/null
  else
    return 1
  fi
}

# Ends every process started here, and reaps the test's own.
driven_end_processes() {
  local pid i left
  for pid in "${DRIVEN_PIDS[@]}"; do driven_signal TERM "$pid"; done
  # A process that does not end within moments of being asked is ended outright, so a test
  # that failed over a stuck program fails at once instead of hanging until its time-out.
  for ((i = 0; i < 100; i++)); do
    left=""
    for pid in "${DRIVEN_PIDS[@]}"; do driven_signal 0 "$pid" && { left=$pid; break; }; done
    [ -z "$left" ] && break
    sleep 0.05
  done
  for pid in "${DRIVEN_PIDS[@]}"; do driven_signal KILL "$pid"; done
  for pid in "${DRIVEN_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
}

driven_cleanup() {
  # Nothing stops the clean-up half-way: a second Ctrl+C or SIGTERM would leave running what
  # was still ending, and the folder behind.
  trap '' INT TERM HUP
  driven_end_processes
  # A sanitizer build's program reports leaks and other faults as it ends, when the test has
  # already said what it saw: such a report fails the test.
  local report=0
  if grep -qE 'ERROR: [A-Za-z]*Sanitizer|runtime error:' "$DRIVEN_DIR/quillora.log" 2>/dev/null; then
    echo "FAILED: Quillora's sanitizers reported a fault:" >&2
    grep -E -A40 'ERROR: [A-Za-z]*Sanitizer|runtime error:' "$DRIVEN_DIR/quillora.log" | head -n 80 >&2
    report=1
  fi
  rm -rf "$DRIVEN_DIR"
  ((report == 0)) || exit 1
}
trap driven_cleanup EXIT
# SIGTERM and SIGHUP end the shell at once, through the clean-up (a trap of their own would wait
# for the command running); SIGINT sent to the test alone would be let pass, and the test go on.
trap 'echo "FAILED: interrupted" >&2; exit 130' INT
# A step that fails inside $(...) ends only that subshell: the test ends as failed once the
# command it stood in has returned.
trap 'exit 1' USR1

driven_fail() {
  echo "FAILED: $*" >&2
  # What the program said, for a failure seen only in CI.
  if [ -s "$DRIVEN_DIR/quillora.log" ]; then
    echo "--- the end of Quillora's output:" >&2
    tail -n 60 "$DRIVEN_DIR/quillora.log" >&2
  fi
  [ "$BASHPID" = "$$" ] || kill -USR1 "$$"
  exit 1
}

driven_require() {
  local tool
  for tool in "$@"; do
    if ! type -P "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (scripts/setup installs it)"
      exit 77
    fi
  done
}

# ImageMagick reads its own words (the "info:" of a format, the names of -fx) through the
# locale, and under a Turkish one takes "info:" for a file name; it works in the C locale, while
# the program keeps the developer's.
convert() { LC_ALL=C command convert "$@"; }
compare() { LC_ALL=C command compare "$@"; }
import() { LC_ALL=C command import "$@"; }
# xdotool reads the text it is to type through the locale; the tests' texts are UTF-8, which a
# shell without one (LANG unset, as in a root shell on a new system) makes it refuse.
xdotool() { LC_ALL=C.UTF-8 command xdotool "$@"; }

# One try at a screen: Xvfb, then the window manager once the server answers. Fails (returns 1)
# when either does not come up; the caller then tries again on a fresh display number.
driven_try_display() {
  local size=$1 number="$DRIVEN_DIR/displayfd.$2" display="" xvfb wm i
  # Keys are typed, not held, unless a test asks for the repeat (DRIVEN_KEY_REPEAT=1): a press
  # whose release a busy machine hands the server later than its repeat delay would type its
  # letter again (a wrong key in a drill, another syllable in a composition). Only the server's
  # own switch reaches the keys that xdotool sends; xset's does not.
  local repeat=(-r)
  [ "${DRIVEN_KEY_REPEAT:-}" = 1 ] && repeat=()
  # Xvfb writes the number it took once it listens.
  driven_spawn "$DRIVEN_DIR/xvfb.log" Xvfb -displayfd 3 "${repeat[@]}" -screen 0 "${size}x24" -nolisten tcp 3>"$number"
  xvfb=$DRIVEN_SPAWNED
  DRIVEN_XVFB_PID=$xvfb
  for ((i = 0; i < 200; i++)); do
    read -r display 2>/dev/null <"$number" && [ -n "$display" ] && break
    driven_alive "$xvfb" || return 1
    sleep 0.05
  done
  [ -n "$display" ] || { driven_signal TERM "$xvfb"; return 1; }
  export DISPLAY=":$display"
  # A server that ended at the same number a moment ago can take the new one's socket with it.
  # Each look at the new screen is bounded: one that never answered held a test until its
  # time-out, where another attempt would have gone on.
  for ((i = 0; i < 100; i++)); do
    timeout 5 xdpyinfo >/dev/null 2>&1 && break
    (($? == 124)) && i=100 && break
    sleep 0.05
  done
  ((i < 100)) || { driven_signal TERM "$xvfb"; return 1; }
  case $DRIVEN_WM in
    # icewm with its defaults, not the developer's own preferences: its taskbar at the bottom.
    icewm) mkdir -p "$DRIVEN_DIR/icewm"
           driven_spawn "$DRIVEN_DIR/wm.log" env ICEWM_PRIVCFG="$DRIVEN_DIR/icewm" icewm ;;
    *) driven_spawn "$DRIVEN_DIR/wm.log" "$DRIVEN_WM" ;;
  esac
  wm=$DRIVEN_SPAWNED
  # The window manager is up once it has claimed the screen's manager selection.
  local claim
  for ((i = 0; i < 100; i++)); do
    claim=$(timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)
    (($? == 124)) && break
    [[ $claim == *'window id'* ]] && return 0
    driven_alive "$wm" || break
    sleep 0.05
  done
  driven_signal TERM "$wm"
  driven_signal TERM "$xvfb"
  return 1
}

driven_start_display() {
  local size=${1:-1280x1024} attempt
  driven_require Xvfb "$DRIVEN_WM" xdotool xdpyinfo
  for attempt in 1 2 3; do
    driven_try_display "$size" "$attempt" && return 0
  done
  driven_fail "no virtual screen with a window manager: $(tail -n 5 "$DRIVEN_DIR/xvfb.log" "$DRIVEN_DIR/wm.log" 2>/dev/null)"
}

driven_stop_display() {
  driven_signal TERM "${DRIVEN_XVFB_PID:?no display was started}"
  # Returns once the server has ended, so that what a test then times starts when the display
  # is really gone (a server on a busy machine can take a moment to close its connections).
  driven_wait_gone "$DRIVEN_XVFB_PID" 10 || driven_fail "the display server still runs 10 s after it was told to end"
}

# Prints the stacks of every thread of PID, where gdb is installed: what a program that should
# have ended was doing.
driven_stacks() {
  command -v gdb >/dev/null || { echo "(no gdb to show the stacks of process $1)"; return 0; }
  timeout 30 gdb -p "$1" -batch -ex 'thread apply all bt' 2>&1 | grep -E '^(Thread|#)'
}

driven_install_copy() {
  local from=${QUILLORA_INSTALL_DIR:?the installation folder is not set}
  cp -r "$from" "$DRIVEN_DIR/Quillora" || driven_fail "cannot copy $from"
  export HOME="$DRIVEN_DIR/home" TMPDIR="$DRIVEN_DIR/tmp" XDG_RUNTIME_DIR="$DRIVEN_DIR/run"
  mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

driven_start_quillora() {
  QT_QPA_PLATFORM=xcb driven_spawn "$DRIVEN_DIR/quillora.log" "$DRIVEN_DIR/Quillora/quillora" "$@"
  QUILLORA_PID=$DRIVEN_SPAWNED
}

driven_busy() {
  driven_signal STOP "$QUILLORA_PID" || driven_fail "cannot stop Quillora"
  "$@"
  # The display server queues what was sent while the program cannot read it.
  sleep 0.5
  driven_signal CONT "$QUILLORA_PID"
  sleep 2
}

driven_wait_window() {
  local title=$1 seconds=${2:-10} id i
  # Searched again and again rather than with --sync: a window that goes while xdotool looks
  # at it (the drill left by a tab) ends that search with an X error.
  for ((i = 0; i < seconds * 20; i++)); do
    id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  driven_fail "no window titled '$title' within ${seconds}s"
}

driven_wait_gone() {
  local pid=$1 seconds=${2:-5} i
  for ((i = 0; i < seconds * 20; i++)); do
    driven_alive "$pid" || { wait "$pid" 2>/dev/null; return 0; }
    sleep 0.05
  done
  return 1
}

driven_screenshot() {
  import -window root "$1" || driven_fail "cannot take a screenshot"
}

# Input methods (fcitx5 with Pinyin), for the tests that type Chinese:
#
#   driven_start_session_bus [CONF] a private D-Bus session bus (or one made by the configuration
#                                   file CONF); sets DBUS_SESSION_BUS_ADDRESS
#   driven_start_fcitx5             fcitx5 in a known state (US keyboard and Pinyin, no cloud,
#                                   no prediction, no spelling), owning its bus name; sets the
#                                   variables that make Qt use it. Needs driven_install_copy first.
#   driven_fcitx5_call METHOD       calls a method of fcitx5's controller; prints the answer
#   driven_require_fcitx5           skips the test without fcitx5, its Qt 6 front end or the tools
#   driven_chinese_screen_text TEXT the user amy and TEXT as the speed test's screen text
#   driven_switch_to_pinyin         switches fcitx5 to Pinyin and waits until it says so
#   driven_wait_input_method NAME MESSAGE  waits up to 5 s for fcitx5 to say NAME is on; fails
#                                   with MESSAGE otherwise
#   driven_speed_test_in_pinyin     starts Quillora as amy, opens the speed test, switches to
#                                   Pinyin; sets home and test_window
#   driven_first_speed_record       waits for amy's first speed-test record; prints
#                                   "LESSON SPEED RATE" (nothing when none came)
#   driven_expect_speed_record SHOT RATE MESSAGE  waits for amy's first speed-test record, takes
#                                   a screenshot SHOT.png, and fails with MESSAGE unless the record
#                                   is a screen-text test at a speed above 0 and the correct rate
#                                   RATE ("100.0")

# The D-Bus address of a socket at PATH: a test's folder may hold blanks, quotes or letters of
# any script, which an address must carry as %XX of their bytes.
driven_bus_address() {
  local LC_ALL=C path=$1 escaped="" c i
  for ((i = 0; i < ${#path}; i++)); do
    c=${path:i:1}
    case $c in
      [-0-9A-Za-z_/.\\*]) escaped+=$c ;;
      *) printf -v c '%%%02X' "'$c"; escaped+=$c ;;
    esac
  done
  printf 'unix:path=%s' "$escaped"
}

driven_start_session_bus() {
  driven_require dbus-daemon dbus-send
  local address="$DRIVEN_DIR/bus.address" bus="" i
  local where=(--session "--address=$(driven_bus_address "$DRIVEN_DIR/bus")")
  [ $# -gt 0 ] && where=("--config-file=$1")
  # In the foreground of its own, not forked away: the clean-up and a killed test's end reach it.
  driven_spawn "$DRIVEN_DIR/dbus.log" dbus-daemon "${where[@]}" --nofork --nopidfile --print-address=3 3>"$address"
  for ((i = 0; i < 200; i++)); do
    read -r bus 2>/dev/null <"$address" && [ -n "$bus" ] && break
    driven_alive "$DRIVEN_SPAWNED" || break
    sleep 0.05
  done
  [ -n "$bus" ] || driven_fail "dbus-daemon did not start: $(cat "$DRIVEN_DIR/dbus.log")"
  export DBUS_SESSION_BUS_ADDRESS="$bus"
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
  driven_spawn "$DRIVEN_DIR/fcitx5.log" fcitx5 --disable=kimpanel,notificationitem,wayland,waylandim,spell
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

# Skips the test (exit 77) when fcitx5, its Qt 6 front end or the tools the tests use are missing.
driven_require_fcitx5() {
  driven_require fcitx5 fcitx5-remote dbus-daemon dbus-send python3
  if [ -z "$(find /usr/lib -path '*qt6/plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so' 2>/dev/null | head -n1)" ]; then
    echo "SKIPPED: the Qt 6 front end of fcitx5 is not installed (scripts/setup installs it)"
    exit 77
  fi
}

# The user amy, who is not offered the placement test, and TEXT as the speed test's screen text
# (stored in the code page); in the copy made by driven_install_copy.
driven_chinese_screen_text() {
  local install="$DRIVEN_DIR/Quillora"
  printf 'amy;\r\n' >"$install/User.ini"
  mkdir -p "$install/Users/amy"
  printf '[Main]\r\nBeginTest=0\r\n' >"$install/Users/amy/setting.ini"
  python3 -c 'import sys; open(sys.argv[1], "wb").write((sys.argv[2] + "\r\n").encode("gbk"))' \
    "$install/Data/English/E_General/lunch.txt" "$1"
}

# Switches fcitx5 to Pinyin and waits until it says so; fails the test otherwise.
driven_switch_to_pinyin() {
  local i
  for ((i = 0; i < 50; i++)); do
    fcitx5-remote -s pinyin
    [ "$(driven_fcitx5_call CurrentInputMethod)" = pinyin ] && return 0
    sleep 0.2
  done
  driven_fail "Pinyin did not come on"
}

driven_wait_input_method() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(driven_fcitx5_call CurrentInputMethod)" = "$1" ] && return 0
    sleep 0.1
  done
  driven_fail "$2"
}

# Starts Quillora, logs amy in, opens the speed test from the home screen (its button, second
# in the column, on a 1024 x 768 screen) and switches to Pinyin there; sets home and test_window.
driven_speed_test_in_pinyin() {
  driven_start_quillora
  driven_login amy
  home=$(driven_main_window)
  driven_click "$home" 800 390
  test_window=$(driven_wait_window 'Speed Test' 10)
  xdotool windowfocus --sync "$test_window"
  sleep 0.5
  driven_switch_to_pinyin
}

# Waits up to 10 s for amy's first speed-test record and prints it as "LESSON SPEED RATE";
# prints nothing when no record came.
driven_first_speed_record() {
  local records="$DRIVEN_DIR/Quillora/Users/amy/RecordEX.Dat" i
  for ((i = 0; i < 100; i++)); do
    [ -s "$records" ] && break
    sleep 0.1
  done
  [ -s "$records" ] || return 0
  python3 - "$records" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
date, speed, rate, n = struct.unpack_from("<dffH", data, 0)
print(data[18:18 + n].decode("gbk"), speed, rate)
PY
}

driven_expect_speed_record() {
  local shot="${QUILLORA_DRIVEN_SHOTS:-$DRIVEN_DIR}/$1.png" rate=$2 message=$3 record
  record=$(driven_first_speed_record)
  driven_screenshot "$shot"
  [ -n "$record" ] || driven_fail "no speed-test record came (see $shot)"
  echo "record: $record"
  [[ "$record" =~ ^Screen\ Text\ ([0-9.]+)\ ([0-9.]+)$ && "${BASH_REMATCH[1]}" != 0.0 && "${BASH_REMATCH[2]}" == "$rate" ]] ||
    driven_fail "$message (see $shot)"
}

driven_click_screen() {
  xdotool mousemove --sync "$1" "$2" click 1
}

driven_wm_close() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  # openbox binds Alt+F4 to its Close action: the window gets the window manager's request.
  xdotool key alt+F4
}

driven_wm_close_request() {
  driven_require python3
  # What a taskbar's or a window list's Close sends: _NET_CLOSE_WINDOW to the root window, which
  # the window manager passes on to the window as its close request, whichever window has the
  # keyboard.
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class Message(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", Message), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("no display")
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.send_event = 1
event.xclient.display = display
event.xclient.window = int(sys.argv[1], 0)
event.xclient.message_type = x.XInternAtom(display, b"_NET_CLOSE_WINDOW", 0)
event.xclient.format = 32
event.xclient.data[1] = 2  # from a pager or taskbar
SUBSTRUCTURE_NOTIFY, SUBSTRUCTURE_REDIRECT = 1 << 19, 1 << 20
x.XSendEvent(display, x.XDefaultRootWindow(display), 0, SUBSTRUCTURE_NOTIFY | SUBSTRUCTURE_REDIRECT, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
PY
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

# Held for a moment, as a hand clicks: openbox, giving the keyboard to a window at a press on
# it, now and then kept the release of a press and release sent at once, and the window saw a
# press alone (1 click in 8 on a drill's minimise button while the home screen had the keyboard;
# none in 24 held so).
driven_click() {
  driven_point_at "$@"
  xdotool mousedown 1 && sleep 0.05 && xdotool mouseup 1
}

driven_double_click() {
  driven_point_at "$@"
  xdotool click --repeat 2 --delay 80 1
}

# Keys go to the window with the input focus: wait until it is this one before typing.
driven_drag() {
  local window=$1 x=$2 y=$3 dx=$4 dy=$5 i
  driven_point_at "$window" "$x" "$y"
  xdotool mousedown 1
  # In steps, as a hand moves, after a moment's hold: a window manager's move starts only once
  # it has heard of the press, and follows the pointer's motion from there.
  sleep 0.1
  for i in 1 2 3 4 5; do
    xdotool mousemove_relative --sync -- $((dx / 5)) $((dy / 5))
    sleep 0.02
  done
  xdotool mouseup 1
}

# Waits up to SECONDS (default 5) for WINDOW to have the keyboard focus, without asking for it;
# false when it does not come.
driven_wait_focus() {
  local window=$1 seconds=${2:-5} i
  for ((i = 0; i < seconds * 20; i++)); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && return 0
    sleep 0.05
  done
  return 1
}

driven_activate() {
  local window=$1 i
  for ((i = 0; i < 100; i++)); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && return 0
    ((i % 10 == 0)) && xdotool windowactivate "$window" >/dev/null 2>&1
    sleep 0.05
  done
  driven_fail "window $window does not get the keyboard focus"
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
    # Byte by byte: the file is in the program's code page, not the test's UTF-8.
    LC_ALL=C grep -qiE "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  driven_fail "$file does not match '$pattern' within ${seconds}s (it holds: $(cat "$file" 2>/dev/null))"
}

driven_user_dir() {
  echo "$DRIVEN_DIR/Quillora/Users/$1"
}

driven_seed_records() {
  local file=$1 days=$2 low=$3 high=$4 range=$5
  driven_require perl
  mkdir -p "$(dirname "$file")"
  # The record layout: day number (double) | speed (float) | rate (float) | lesson length
  # (uint16) | lesson | range (int16), little-endian; day 25569 is 1 January 1970. Today is the
  # local day, as Quillora dates its records, not the day in UTC.
  perl -MTime::Local=timegm -e '
    my ($days, $low, $high, $range) = @ARGV;
    my @now = localtime;
    my $today = int(timegm(0, 0, 0, @now[3, 4, 5]) / 86400) + 25569;
    binmode STDOUT;
    for my $j (0 .. $days - 1) {
      my $day = $today - ($days - 1 - $j);
      my $speed = int($low + ($high - $low) * ($days > 1 ? $j / ($days - 1) : 1)) + (($j * 7) % 5) - 2;
      $speed = $low if $speed < $low;
      $speed = $high if $speed > $high;
      my $rate = 90 + (($j * 5) % 10);
      my $lesson = "Lesson " . ($j % 6 + 1);
      print pack("d< f< f< v a* s<", $day, $speed, $rate, length $lesson, $lesson, $range);
    }' "$days" "$low" "$high" "$range" >"$file.tmp" && mv "$file.tmp" "$file" ||
    driven_fail "cannot write $file"
}

# A learner who has answered the placement offer, with 24 days of English and speed-test records
# (rising speeds), logged in: the record windows then have pages and curves to show.
driven_learner_with_records() {
  local user=$1 dir
  dir=$(driven_user_dir "$user")
  mkdir -p "$dir"
  printf '[Main]\r\nBeginTest=0\r\n' >"$dir/setting.ini"
  driven_seed_records "$dir/RecordEN.Dat" 24 20 60 0
  driven_seed_records "$dir/RecordEX.Dat" 24 90 130 3
  driven_start_quillora
  driven_login "$user"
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

# ---- mounts (full and read-only disks)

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
  trap '' INT TERM HUP
  driven_end_processes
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

# Opens a chooser by a click at X Y of the window DRILL and waits for its SIZE window; sets
# chooser, row_top and row_height, measured in column PROBE_X between rows Y0 and Y1 of the
# chooser on the row its list selects on opening.
driven_open_chooser() {
  local drill=$1 x=$2 y=$3 size=$4 probe=$5 y0=$6 y1=$7 band i
  driven_click "$drill" "$x" "$y"
  chooser=$(driven_wait_window_sized '^Quillora$' "$size" 10)
  for ((i = 0; i < 100; i++)); do
    band=$(driven_highlight_band "$chooser" "$probe" "$y0" "$y1")
    [ -n "$band" ] && break
    sleep 0.05
  done
  [ -n "$band" ] || driven_fail "the chooser shows no selected row"
  read -r row_top row_height <<<"$band"
  ((row_height >= 8 && row_height <= 40)) || driven_fail "implausible row height $row_height"
}

# The middle of list row N of the chooser opened last.
driven_row_y() { echo $((row_top + $1 * row_height + row_height / 2)); }

# ---- chooser tests

# Starts a SIZE screen, installs and starts Quillora and logs USER in; sets main (the home
# screen) and settings (the user's setting.ini).
driven_start_logged_in() {
  local size=$1 name=$2
  driven_start_display "$size"
  driven_install_copy
  driven_start_quillora
  driven_login "$name"
  main=$(driven_main_window)
  settings="$(driven_user_dir "$name")/setting.ini"
}

# A new learner at the placement test on a 1024 x 768 screen, the test reading TEXT alone (so
# the keys typed are the ones it asks for): the first login and Yes on the offer. Sets
# test_window, and from the windows' layout on that screen: finish, the place of Finish Test
# (120 x 36 at L + 830, T + 650 of the design area at L = 14, T = 50); result_size, the client
# size of the result dialog; accept and again, the places of its Accept (96 x 30 at 30, 160) and
# of Again beside it.
driven_start_placement_test() {
  local text=$1 texts offer
  driven_start_display 1024x768
  driven_install_copy
  texts="$DRIVEN_DIR/Quillora/Data/English"
  rm -rf "$texts/Professional" "$texts/T_Article"
  mkdir -p "$texts/T_Article/Road"
  printf '%s' "$text" >"$texts/T_Article/Road/1.txt"
  driven_start_quillora
  driven_login_only learner
  offer=$(driven_wait_window_sized '^Quillora$' "$DRIVEN_OFFER_SIZE" 10)
  driven_keys "$offer" Return
  test_window=$(driven_wait_window '^Quillora -- Speed Test$' 15)
  finish=(904 718)
  result_size=356x213
  accept=(78 175)
  again=(174 175)
}

# Clicks English at X Y of the home screen MAIN and sets junior to the junior key drill's window.
driven_open_junior_drill() {
  driven_click "$1" "$2" "$3"
  junior=$(driven_wait_window '^Quillora -- Typing Course .* Key Drill \(Junior\)' 15)
}

# Chooses in the chooser opened last, in HOW: click (row ARG at PROBE_X, then OK at OK_X OK_Y),
# double (a double-click on row ARG) or keys (Down, Down, Enter).
driven_choose() {
  local how=$1 arg=$2 probe=$3 ok_x=$4 ok_y=$5
  case $how in
    click) driven_click "$chooser" "$probe" "$(driven_row_y "$arg")"
           driven_click "$chooser" "$ok_x" "$ok_y" ;;
    double) driven_double_click "$chooser" "$probe" "$(driven_row_y "$arg")" ;;
    keys) driven_keys "$chooser" Down Down Return ;;
  esac
}

# Clicks row N at PROBE_X and OK at OK_X OK_Y of the chooser opened last, and waits for it to go.
driven_choose_row_ok() {
  driven_choose click "$1" "$2" "$3" "$4"
  driven_wait_window_gone "$chooser" 5
}

# Fails unless the Quillora the test started still runs.
driven_expect_running() {
  driven_alive "$QUILLORA_PID" || driven_fail "Quillora ended on its own"
}
