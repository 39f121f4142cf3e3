# Shell functions that drive the program's windows on an X display as a
# user would, for the end-to-end test and the screenshot scripts; source it.
# Needs xdotool and xwininfo (x11-utils).

# Pause after each click_at, seconds, so the program can react.
: "${CLICK_PAUSE:=0.15}"

# The first visible window whose title matches the pattern, waiting up to
# SECONDS (default 10); status 1 if none shows.
find_window() { # pattern, [seconds]
  local end=$((SECONDS + ${2:-10}))
  while :; do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 && return 0
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}

# "x y width height" of a window's client area, x and y from the screen's corner.
client_geometry() { # window
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

# Clicks at a point of a window's client area, with a mouse button (1 by
# default) and a modifier key held (none by default).
click_at() { # window, client x, client y, [button], [modifier key]
  local x y
  read -r x y _ _ < <(client_geometry "$1")
  xdotool mousemove $((x + $2)) $((y + $3))
  if [ -n "${5:-}" ]; then
    xdotool keydown "$5" click "${4:-1}" keyup "$5"
  else
    xdotool click "${4:-1}"
  fi
  sleep "$CLICK_PAUSE"
}
