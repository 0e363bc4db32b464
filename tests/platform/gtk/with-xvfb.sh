#!/usr/bin/env bash
# with-xvfb.sh <command> [args...]: runs the command on a virtual X server of its own (Xvfb,
# 1920x1080 at 24 bits, no window manager), which is stopped when the command ends. The server
# picks a free display number itself (-displayfd), so several runs at once do not collide.
set -euo pipefail
dir=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT
mkfifo "$dir/number"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$dir/number" 2>"$dir/log" &
server=$!
if ! read -r -t 20 number <"$dir/number"; then
  echo "with-xvfb.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
# No accessibility bus runs for the server; GTK's bridge to it would only keep a connection open.
export NO_AT_BRIDGE=1
"$@"
