#!/usr/bin/env bash
# Counts what the stricter warning set (the quorvel_warnings target) would report in each
# folder if every target linked it: distinct warnings by flag, and the compile errors that
# QT_NO_CAST_FROM_ASCII raises (implicit const char* -> QString). Every source file is checked
# on its own (-fsyntax-only), so errors in one folder do not hide the folders above it.
# Configures build-warn (BUILD to choose another); nothing is linked.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-warn}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS=-Wshadow -Wold-style-cast -Wnon-virtual-dtor -pedantic -DQT_NO_CAST_FROM_ASCII -fmax-errors=0" \
  >/dev/null
log="$build/strict-warnings.log"
python3 - "$build/compile_commands.json" <<'PY' | nice xargs -d '\n' -P 2 -I{} sh -c '{}' >"$log" 2>&1 || true
import json, shlex, sys
for e in json.load(open(sys.argv[1])):
    if "_autogen/" in e["file"]:
        continue  # moc output: generated code
    args, skip = [], False
    for a in shlex.split(e["command"]):
        if skip:
            skip = False
        elif a in ("-o", "-MT", "-MF"):
            skip = True
        elif a != "-MD":
            args.append(a)
    print("cd " + shlex.quote(e["directory"]) + " && " + " ".join(map(shlex.quote, args)) + " -fsyntax-only")
PY
root="$PWD/"
# One line per distinct diagnostic in the project's own files, counted by folder and kind.
grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$log" \
  | sed "s|^$root||; s|^\.\./||" \
  | grep -vE '^(/|build)' \
  | sort -u \
  | awk -F: '{
      path = $1; n = split(path, p, "/");
      folder = (n > 2 && (p[1] == "tests" || p[1] == "gui")) ? p[1] "/" p[2] : (n > 1 ? p[1] : ".");
      kind = "error";
      if (match($0, /\[-W[a-z0-9-]+\]$/)) kind = substr($0, RSTART + 1, RLENGTH - 2);
      count[folder "\t" kind]++; total[folder]++ }
    END { for (k in count) print k "\t" count[k]; for (f in total) print f "\tall\t" total[f] }' \
  | sort -t $'\t' -k1,1 -k3,3nr
