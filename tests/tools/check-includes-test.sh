#!/usr/bin/env bash
# The include check on a small repository of its own: a clean tree passes, and each include that
# crosses a layer (directly, through a relative path, from a test or from a test helper) fails it.
# Usage: tests/tools/check-includes-test.sh <path of tools/check-includes.sh>
set -euo pipefail
check=$(realpath "${1:?usage: check-includes-test.sh <check-includes.sh>}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

make_tree() {
  rm -rf "$root/repo"; mkdir -p "$root/repo"; cd "$root/repo"
  git init -q .
  mkdir -p engine/core engine/physics engine/ui game tests/engine/core tests/support/engine/core tests/support/game
  cat > layers.txt <<'LAYERS'
orv_engine_core engine/core 0
orv_engine_physics engine/physics 0 orv_engine_core
orv_engine_ui engine/ui 0 orv_engine_core
orv_engine engine 1 orv_engine_core orv_engine_physics orv_engine_ui
orv_game game 0 orv_engine_ui orv_engine_core
LAYERS
  echo '#pragma once' > engine/core/Core.h
  printf '#include "engine/core/Core.h"\n#include "Core.h"\n' > engine/core/Core.cpp
  printf '#include "engine/core/Core.h"\n#include <box2d/box2d.h>\n' > engine/physics/Body.h
  printf '#include "../core/Core.h"\n#include "engine/ui/Ui.h"\n' > engine/ui/Ui.h
  printf '#include "engine/physics/Body.h"\n#include "ui/Ui.h"\n' > engine/Assets.cpp
  echo '#pragma once' > game/Game.h
  printf '#include "engine/ui/Ui.h"\n#include "engine/core/Core.h"\n#include "Game.h"\n' > game/Game.cpp
  printf '#pragma once\n#include "engine/core/Core.h"\n' > tests/support/engine/core/Helper.h
  printf '#pragma once\n#include "game/Game.h"\n#include "tests/support/engine/core/Helper.h"\n' \
    > tests/support/game/GameHelper.h
  printf '#include "engine/core/Core.h"\n#include "tests/support/engine/core/Helper.h"\n' > tests/engine/core/CoreTest.cpp
  printf '#include "../../support/engine/core/Helper.h"\n' >> tests/engine/core/CoreTest.cpp
}

failed=0
make_tree
if ! bash "$check" layers.txt >/dev/null 2>&1; then
  echo "FAIL: the clean tree was refused:"; bash "$check" layers.txt || true; failed=1
fi

while IFS='|' read -r file line why; do
  make_tree
  echo "$line" >> "$file"
  if bash "$check" layers.txt >/dev/null 2>&1; then
    echo "FAIL: not caught: $why ($file: $line)"; failed=1
  fi
done <<'CASES'
engine/core/Core.cpp|#include "engine/physics/Body.h"|a library includes one it does not name
game/Game.cpp|#include "engine/physics/Body.h"|a library includes the neighbour of one it names
game/Game.cpp|#include "engine/Assets.h"|a library includes its group's own header
engine/core/Core.cpp|#include <engine/physics/Body.h>|a library is reached with angle brackets
engine/core/Core.cpp|#include "../physics/Body.h"|a path relative to the file steps into another library
engine/core/Core.cpp|#include "engine/core/../physics/Body.h"|a path from the root climbs into another library
engine/Assets.cpp|#include "../game/Game.h"|a group includes a library above it
tests/engine/core/CoreTest.cpp|#include "engine/ui/Ui.h"|a test goes beyond its folder's library
engine/core/Core.cpp|#include "tests/support/engine/core/Helper.h"|library code includes a test helper
engine/core/Core.cpp|#include "../../tests/support/engine/core/Helper.h"|library code reaches a test helper by a relative path
tests/support/engine/core/Helper.h|#include "engine/ui/Ui.h"|a test helper goes beyond its folder's library
tests/support/engine/core/Helper.h|#include "tests/support/game/GameHelper.h"|a test helper uses the helper of a later library
tests/engine/core/CoreTest.cpp|#include "tests/support/game/GameHelper.h"|a test uses the helper of a later library
game/Game.cpp|#include <box2d/box2d.h>|Box2D outside engine/physics
game/Game.cpp|#include <SDL.h>|SDL outside the desktop front end
CASES

exit "$failed"
