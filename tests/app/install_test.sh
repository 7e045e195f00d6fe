#!/bin/sh
# `cmake --install` gives a runnable app: into a fresh prefix, then the
# installed devserver serves its installed fixtures, the installed app signs in
# against it and draws the home screen with the installed sprites and fonts, and
# neither program names a file of the source or build folder (outside its
# debug information; a build with asserts or sanitizers names its sources in
# their messages, so there only the resource folders are looked for).
#   install_test.sh BUILD_DIR SOURCE_DIR CMAKE all|resources
set -u
build="$1" source="$2" cmake="$3" paths="$4"
prefix="$(mktemp -d)"
devserver_pid=""
trap 'if [ -n "$devserver_pid" ]; then kill "$devserver_pid" 2>/dev/null; wait "$devserver_pid" 2>/dev/null; fi; rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$prefix/usr" >/dev/null || fail "cmake --install"
for file in share/tavunai/fonts/DejaVuSans.ttf share/tavunai/assets/sprites share/tavunai/devserver-fixtures/users.json; do
    [ -e "$prefix/usr/$file" ] || fail "cmake --install left out $file"
done
for program in tavunai tavunai-devserver; do
    objcopy --strip-debug "$prefix/usr/bin/$program" "$prefix/$program.stripped" || fail "objcopy $program"
    folders="$source $build"
    [ "$paths" = all ] || folders="$source/assets $source/devserver/fixtures $build"
    for folder in $folders; do
        if grep -a -q -F "$folder" "$prefix/$program.stripped"; then
            fail "$program names $folder: $(grep -a -o -F "$folder" "$prefix/$program.stripped" | head -3)"
        fi
    done
done

"$prefix/usr/bin/tavunai-devserver" --port 0 >"$prefix/devserver.log" 2>&1 &
devserver_pid=$!
port=""
for _ in $(seq 100); do
    port="$(sed -n 's/^port: \([0-9][0-9]*\)$/\1/p' "$prefix/devserver.log")"
    [ -n "$port" ] && break
    kill -0 "$devserver_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$port" ] || { cat "$prefix/devserver.log"; fail "the installed devserver did not start"; }

mkdir "$prefix/data"
env -u TAVUNAI_ASSETS XDG_DATA_HOME="$prefix/data" SDL_VIDEODRIVER=offscreen timeout 60 \
    "$prefix/usr/bin/tavunai" --backend "http://127.0.0.1:$port/backend/api/" \
    --sign-in demo@tavunai.test:Veyari-demo-1 --open DashBoardScene --screenshot "$prefix/home.png" \
    >"$prefix/app.log" 2>&1
status=$?
[ "$status" -eq 0 ] || { cat "$prefix/app.log"; fail "the installed app exited with status $status"; }
[ -s "$prefix/home.png" ] || fail "no screenshot"
if grep -E "SpriteLibrary: no sprite|FontLibrary: cannot open" "$prefix/app.log"; then
    fail "the installed app misses its own files"
fi
grep -q "login-logo.png" "$prefix/devserver.log" || { cat "$prefix/devserver.log"; fail "the installed devserver did not serve its fixture media"; }
[ -z "${KEEP_SCREENSHOT:-}" ] || cp "$prefix/home.png" "$KEEP_SCREENSHOT"
echo "ok: installed into $prefix/usr, signed in and drew $(wc -c <"$prefix/home.png") bytes of PNG"
