#!/usr/bin/env bash
# Screenshots of every scene of the build list in both shapes, signed in as the
# devserver's demo account:
#   tools/screenshots.sh [OUT]     (OUT defaults to build/screenshots)
# writes OUT/SCENE-landscape.png and OUT/SCENE-portrait.png for each scene
# (tavunai --scenes lists them), SCENE-STATE-... for the states below that a
# tap makes, and OUT/index.html, which shows them side by
# side. Exits non-zero when a scene fails to open or draws nothing. Every run
# of the app here is headless, on a data folder of its own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "${1:-$root/build/screenshots}" && cd "${1:-$root/build/screenshots}" && pwd)"
cd "$root"
tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tavunai tavunai-devserver >/dev/null

source tools/lib/devserver.sh
start_devserver build/release/devserver/tavunai-devserver "$out/devserver.log"
app=(build/release/app/tavunai --backend "http://127.0.0.1:$devserver_port/backend/api/"
    --sign-in "$devserver_demo_email:$devserver_demo_password")

# What a scene needs stored first, as the screen before it would store it:
# the lesson screen plays the fixture's path 1, unit 1, as a learner who
# starts it afresh (the fixture's moderator; the demo account has done it);
# the review screen reviews that unit's exercises the demo account got wrong.
scene_args() {
    case "$1" in
    LessonLearningScene) echo "--sign-in moderator@tavunai.test:Veyari-mod-5 --store selectedLevelId=1 --store selectedUnitId=1" ;;
    # The general review of the demo account's queue (one exercise per type).
    ReviewExerciseScene) echo "--store selectedUnitId=1" ;;
    esac
}

mapfile -t scenes < <(build/release/app/tavunai --scenes)
# A few scenes once more in a state a tap (or a stored value) makes: "NAME:STATE"
# and the arguments. The lesson screen without minutes stored shows the fire
# camp; with 30 minutes, the day's countdown.
declare -A states=(
    ["SignUpScene:picker"]="--tap Canvas/CommonPanel/DateOfBirthBtn"
    ["LearningPathScene:marked"]="--tap Canvas/CommonPanel/PathList/Viewport/Content/PathRow/SelectBtn"
    ["LearningSpeedScene:marked"]="--tap Canvas/CommonPanel/SpeedList/Viewport/Content/SpeedRow/SelectBtn"
    # With the Facebook link on: the desktop stand-in's friends merged in front.
    ["FindFriendsScene:facebook"]="--store userFacebookStatus=1"
    ["LessonLearningPathDetailsScene:side-panel"]="--tap Canvas/PortraitPanel/SwipeBtn"
    ["LessonLearningScene:countdown"]="--store-int userTimeRemainingForTheDay=30"
    ["AboutScene:no-picture"]="--store selectedAboutMenu=veyari"
    ["DashBoardScene:feedback"]="--tap Canvas/FeedbackBtn"
    # The leaderboard tab, from the bar (landscape) or the side panel (portrait),
    # and a learner off the public board without friends.
    ["ProgressScene:leaderboard"]="--tap Canvas/LandscapePanel/TopBarL/TabPlate/leaderboardBtnL"
    ["ProgressScene:leaderboard-menu"]="--tap Canvas/PortraitPanel/SidePanelTrack/SwipePanelForPortrait/leaderboardBtnP"
    ["ProgressScene:no-friends"]="--sign-in solo@tavunai.test:Veyari-solo-59 --tap Canvas/LandscapePanel/TopBarL/TabPlate/leaderboardBtnL"
    ["ProgressScene:no-friends-menu"]="--sign-in solo@tavunai.test:Veyari-solo-59 --tap Canvas/PortraitPanel/SidePanelTrack/SwipePanelForPortrait/leaderboardBtnP"
)
# States that exist in one shape only.
declare -A state_shape=(
    ["LessonLearningPathDetailsScene:side-panel"]=portrait
    ["ProgressScene:leaderboard"]=landscape
    ["ProgressScene:leaderboard-menu"]=portrait
    ["ProgressScene:no-friends"]=landscape
    ["ProgressScene:no-friends-menu"]=portrait
)
shots=()
for scene in "${scenes[@]}"; do
    shots+=("$scene")
    for state in "${!states[@]}"; do
        [[ "${state%%:*}" == "$scene" ]] && shots+=("$state")
    done
done
failed=()
rows=""
for shot in "${shots[@]}"; do
    scene="${shot%%:*}"
    name="${shot/:/-}"
    read -ra taps <<<"${states[$shot]:-}"
    cells=""
    for shape in landscape portrait; do
        [[ -n "${state_shape[$shot]:-}" && "${state_shape[$shot]}" != "$shape" ]] && continue
        file="$name-$shape.png"
        rm -f "$out/$file"
        read -ra extra <<<"$(scene_args "$scene")"
        if "${app[@]}" "--$shape" "${extra[@]}" --open "$scene" "${taps[@]}" --screenshot "$out/$file" >"$out/$name-$shape.log" 2>&1; then
            echo "screenshots: $file"
            cells+="<td><img src=\"$file\" alt=\"$name, $shape\"></td>"
        else
            echo "screenshots: $name ($shape) failed; see $out/$name-$shape.log" >&2
            failed+=("$name-$shape")
            cells+="<td class=\"failed\">failed: see $name-$shape.log</td>"
        fi
    done
    rows+="<tr><th>$name</th>$cells</tr>"$'\n'
done

cat >"$out/index.html" <<HTML
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Tavunai screenshots</title>
<style>
body { font-family: sans-serif; background: #f4f1ea; color: #1f2a30; }
th { text-align: left; vertical-align: top; padding: 12px; }
td { vertical-align: top; padding: 12px; }
img { max-width: 480px; max-height: 480px; border: 1px solid #d9d4cb; }
.failed { color: #c0504d; }
</style>
</head>
<body>
<h1>Tavunai: every scene, landscape and portrait</h1>
<table>
<tr><th>Scene</th><th>Landscape</th><th>Portrait</th></tr>
$rows</table>
</body>
</html>
HTML
echo "screenshots: $out/index.html"
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "screenshots: ${#failed[@]} failed: ${failed[*]}" >&2
    exit 1
fi
