#!/usr/bin/env bash
# Checks that the app's folders include one way, down:
#   engine; foundation and devserver; widgets; exercises and account; players;
#   home and forum; app
# A file includes only its own folder and the folders of a lower line (tests,
# bench and fuzz may include anything). Inside a folder of screens, its shared
# files (those directly in it) include none of its screen folders, and two
# screen folders never include each other. Each include that breaks a rule is named
# with its file and line; the exit status is 1 if there is one.
#   tools/layers.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

layers="engine=0 foundation=1 devserver=1 widgets=2 exercises=3 account=3 players=4 home=5 forum=5 app=6 tests=7 bench=7 fuzz=7"
# The folders of screens: one sub-folder a screen, shared pieces directly in the folder.
screens="account players home forum"
checked="engine foundation devserver widgets exercises account players home forum app"

patterns=()
for folder in $checked; do
    patterns+=("$folder/*.h" "$folder/*.cpp" "$folder/*.h.in")
done
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- "${patterns[@]}" | sort -u)
[[ ${#files[@]} -gt 0 ]] || exit 0

grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "${files[@]}" /dev/null |
    awk -v layers="$layers" -v screenFolders="$screens" '
    BEGIN {
        n = split(layers, pairs, " ")
        for (i = 1; i <= n; ++i) { split(pairs[i], kv, "="); layer[kv[1]] = kv[2] }
        n = split(screenFolders, names, " ")
        for (i = 1; i <= n; ++i) screens[names[i]] = 1
        failed = 0
    }
    {
        # file:line:#include "target"
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
        nf = split(file, f, "/"); nt = split(target, t, "/")
        from = f[1]; to = t[1]
        if (!(to in layer) || index(target, "/") == 0)
            next # a system or library header
        where = file ":" line ": includes \"" target "\""
        if (to != from) {
            if (layer[to] >= layer[from]) {
                print where ": " to "/ is not below " from "/" > "/dev/stderr"
                failed = 1
            }
            next
        }
        # Inside one folder: its shared files and its screen folders.
        fromSub = (nf > 2) ? f[2] : ""
        toSub = (nt > 2) ? t[2] : ""
        if (fromSub == toSub || !(from in screens))
            next
        if (fromSub == "") {
            print where ": a shared file of " from "/ includes its screen folder " from "/" toSub "/" > "/dev/stderr"
            failed = 1
        } else if (toSub != "") {
            edge = from "/" fromSub " " from "/" toSub
            if (!(edge in seen))
                seen[edge] = where
        }
    }
    END {
        for (edge in seen) {
            split(edge, ends, " ")
            back = ends[2] " " ends[1]
            if (back in seen) {
                print seen[edge] ": " ends[1] "/ and " ends[2] "/ include each other (also " seen[back] ")" > "/dev/stderr"
                failed = 1
            }
        }
        exit failed
    }' || {
    echo "layers: an include runs up or across the folders' order (see docs/screens.md, \"Folders and layers\")" >&2
    exit 1
}
