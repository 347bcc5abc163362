#!/usr/bin/env bash
# Fails when a file includes a header of a library that its own library does not name.
# Usage (from the repository root): tools/check-includes.sh <build>/layers.txt
# layers.txt is written by CMake, one library a line: name folder group uses...
# A file belongs to the library of its deepest folder. A library may include itself and what it
# names; naming a group (orv_engine, orv_framework) grants everything the group names. A test
# under tests/<folder> is held to the rules of <folder>, and so is a test helper under
# tests/support/<folder>; both may also include their top library's own headers (engine/*.h,
# framework/*.h). A test or helper may include the helpers of its own library and of the
# libraries it may use, never those of a later one; library code includes no test helper. A
# quoted include is resolved as the compiler does (the file's own folder first, then the
# repository root, "." and ".." collapsed), so a relative path cannot step into another library;
# an angle-bracket include of a repository file is held to the same rules. The headers of SDL and
# OpenGL (<SDL...>, <SDL2/...>, <epoxy/...>, <GL/...>) belong to the desktop front end
# (orv_desktop) alone, those of Box2D (<box2d/...>) to engine/physics (orv_engine_physics).
set -euo pipefail
layers=${1:?usage: tools/check-includes.sh <layers.txt>}

git ls-files -co --exclude-standard -- '*.h' '*.hpp' '*.cpp' ':!:bench/*' |
  xargs -r grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' |
  awk -v layers="$layers" '
    function owner(path,   d, best) {
      best = ""
      for (d in lib)
        if ((path == d || index(path, d "/") == 1) && length(d) > length(best)) best = d
      return best == "" ? "" : lib[best]
    }
    # Collapses "." and ".." in a relative path; a path climbing out of the repository keeps its "..".
    function norm(p,   n, i, k, part, out, r) {
      n = split(p, part, "/"); k = 0
      for (i = 1; i <= n; i++) {
        if (part[i] == "" || part[i] == ".") continue
        if (part[i] == ".." && k > 0 && out[k] != "..") { k--; continue }
        out[++k] = part[i]
      }
      r = ""
      for (i = 1; i <= k; i++) r = r (i > 1 ? "/" : "") out[i]
      return r
    }
    function resolve(file, inc,   dir, near) {
      dir = file; if (!sub(/\/[^\/]*$/, "", dir)) dir = "."
      near = norm(dir "/" inc)
      return (near in known) ? near : norm(inc)
    }
    # The folder a test file or test helper stands for: tests/<folder>/... and
    # tests/support/<folder>/... both stand for <folder>/...
    function tested(path,   p) {
      p = substr(path, 7)
      if (index(p, "support/") == 1) p = substr(p, 9)
      return p
    }
    function grant(set, t,   n, i, u) {
      set[t] = 1
      if (group[t]) { n = split(uses[t], u, " "); for (i = 1; i <= n; i++) grant(set, u[i]) }
    }
    function allowed(me, target,   n, i, u, set) {
      if (!((me, target) in verdict)) {
        split("", set)
        set[me] = 1
        n = split(uses[me], u, " ")
        for (i = 1; i <= n; i++) grant(set, u[i])
        verdict[me, target] = (target in set)
      }
      return verdict[me, target]
    }
    BEGIN {
      while ((getline line < layers) > 0) {
        n = split(line, f, " ")
        if (n < 3) continue
        lib[f[2]] = f[1]; group[f[1]] = f[3] + 0; uses[f[1]] = ""
        for (i = 4; i <= n; i++) uses[f[1]] = uses[f[1]] " " f[i]
      }
      while (("git ls-files -co --exclude-standard" | getline line) > 0) known[line] = 1
      failures = 0
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2); lineno = rest; sub(/:.*/, "", lineno)
      inc = rest; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
      if (!(file in me_of)) {
        subject = file; extra_of[file] = ""
        if (index(file, "tests/") == 1) {
          subject = tested(file)
          top = subject; sub(/\/.*/, "", top)
          extra_of[file] = owner(top "/x")
        }
        me_of[file] = owner(subject)
      }
      me = me_of[file]
      if (rest ~ /include[[:space:]]*</) {
        sys = rest; sub(/^[^<]*</, "", sys); sub(/>.*/, "", sys)
        if (me != "orv_desktop" && sys ~ /^(SDL|SDL2\/|epoxy\/|GL\/)/) {
          printf "%s:%s: includes <%s>; SDL and OpenGL are for engine/desktop (orv_desktop) only\n",
            file, lineno, sys > "/dev/stderr"
          failures++
        }
        if (me != "orv_engine_physics" && sys ~ /^box2d\//) {
          printf "%s:%s: includes <%s>; Box2D is for engine/physics (orv_engine_physics) only\n",
            file, lineno, sys > "/dev/stderr"
          failures++
        }
        # The repository root is an include folder too, so <engine/...> reaches a library as well.
        if (!(norm(sys) in known)) next
        inc = norm(sys)
      } else {
        inc = resolve(file, inc)
      }
      if (me == "") next
      if (index(inc, "tests/") == 1) {
        if (index(file, "tests/") != 1) {
          printf "%s:%s: includes the test helper %s\n", file, lineno, inc > "/dev/stderr"
          failures++; next
        }
        target = owner(tested(inc))
        if (target == "" || target == extra_of[file] || allowed(me, target)) next
        printf "%s:%s: %s may not use the test helper %s (%s)\n", file, lineno, me, inc, target > "/dev/stderr"
        failures++; next
      }
      target = owner(inc)
      if (target == "" || target == extra_of[file] || allowed(me, target)) next
      printf "%s:%s: %s may not include %s (%s); name it in CMakeLists.txt or move the code\n",
        file, lineno, me, inc, target > "/dev/stderr"
      failures++
    }
    END {
      if (failures > 0) { printf "check-includes: %d include(s) cross a layer\n", failures > "/dev/stderr"; exit 1 }
      print "check-includes: every include stays within its library'\''s layers"
    }'
