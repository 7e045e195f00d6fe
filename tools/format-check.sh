#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says.
#   tools/format-check.sh        list the files that differ; exit 1 if any do
#   tools/format-check.sh --fix  reformat those files in place
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
formatter=clang-format-14
command -v "$formatter" >/dev/null || formatter=clang-format
if ! "$formatter" --version 2>/dev/null | grep -q 'version 14\.'; then
    echo "format-check: clang-format 14 is needed (Debian package clang-format-14)" >&2
    exit 2
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
[[ ${#files[@]} -gt 0 ]] || exit 0
# One formatter per file, eight at a time; each prints its name when it differs.
mapfile -t differing < <(printf '%s\0' "${files[@]}" |
    xargs -0 -P 8 -I{} sh -c '"$1" --style=file "$2" | cmp -s - "$2" || echo "$2"' _ "$formatter" {} | sort)
[[ ${#differing[@]} -eq 0 ]] && exit 0
if [[ "${1:-}" == "--fix" ]]; then
    "$formatter" -i --style=file "${differing[@]}"
    printf 'format-check: reformatted %s\n' "${differing[@]}"
    exit 0
fi
echo "format-check: these files differ from clang-format's output (run tools/format-check.sh --fix):" >&2
printf '  %s\n' "${differing[@]}" >&2
exit 1
