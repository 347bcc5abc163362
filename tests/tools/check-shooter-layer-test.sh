#!/usr/bin/env bash
# The shooter's own rule, on the game's real layer list: a file under minigames/shooter/ may
# include the framework and the engine, and is refused every header of the RPG and what is
# built on it.
# Usage: tests/tools/check-shooter-layer-test.sh <path of tools/check-includes.sh> <build>/layers.txt
set -euo pipefail
check=$(realpath "${1:?usage: check-shooter-layer-test.sh <check-includes.sh> <layers.txt>}")
layers=$(realpath "${2:?usage: check-shooter-layer-test.sh <check-includes.sh> <layers.txt>}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

if ! grep -q '^[^ ]* minigames/shooter ' "$layers"; then
  echo "FAIL: $layers declares no library for minigames/shooter"; exit 1
fi

headers="engine/core/World.h framework/core/Tools.h rpg/PlayerParty.h battle/arena/BattleArena.h
world/level/SceneRoot.h menus/common/Menu.h app/startup/RunOptions.h minigames/fishing/Fishing.h"
make_tree() {
  rm -rf "$root/repo"; mkdir -p "$root/repo"; cd "$root/repo"
  git init -q .
  for h in $headers; do mkdir -p "$(dirname "$h")"; echo '#pragma once' > "$h"; done
  mkdir -p minigames/shooter tests/minigames/shooter
  printf '#include "engine/core/World.h"\n#include "framework/core/Tools.h"\n' > minigames/shooter/QorGame.cpp
  printf '#include "minigames/shooter/QorGame.h"\n' > tests/minigames/shooter/QorGameTest.cpp
  echo '#pragma once' > minigames/shooter/QorGame.h
}

failed=0
make_tree
if ! bash "$check" "$layers" >/dev/null 2>&1; then
  echo "FAIL: the shooter may not use the framework and the engine:"; bash "$check" "$layers" || true; failed=1
fi
for h in rpg/PlayerParty.h battle/arena/BattleArena.h world/level/SceneRoot.h menus/common/Menu.h \
         app/startup/RunOptions.h minigames/fishing/Fishing.h; do
  for file in minigames/shooter/QorGame.cpp tests/minigames/shooter/QorGameTest.cpp; do
    make_tree
    echo "#include \"$h\"" >> "$file"
    if bash "$check" "$layers" >/dev/null 2>&1; then
      echo "FAIL: not caught: $file includes $h"; failed=1
    fi
  done
done
exit "$failed"
