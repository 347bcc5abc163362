#!/usr/bin/env bash
# Runs a command with a display: the current one, else a virtual one (Xvfb) for as long as the
# command runs. The desktop tests draw with Mesa's software renderer there.
set -euo pipefail
if [[ -n "${DISPLAY:-}" ]]; then exec "$@"; fi
if ! command -v Xvfb >/dev/null; then
  echo "with-display: no display and no Xvfb; run tools/install-deps.sh" >&2
  exit 1
fi
for n in $(seq 90 130); do
  [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
  # -noreset: the server would otherwise restart whenever its last client leaves, refusing the
  # next test's window while it does.
  Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X$n ]] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$xvfb" 2>/dev/null && [[ -e /tmp/.X11-unix/X$n ]]; then
    trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
    export DISPLAY=":$n"
    export LIBGL_ALWAYS_SOFTWARE=1
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    set +e
    "$@"
    rc=$?
    exit $rc
  fi
done
echo "with-display: could not start Xvfb" >&2
exit 1
