#!/usr/bin/env bash
# Screenshots of every scene of the build list and of every state a learner
# meets in it, in both shapes, signed in as the devserver's demo account:
#   tools/screenshots.sh [--quick] [--build DIR] [--jobs N] [OUT]
# OUT (default build/screenshots) gets SCENE-landscape.png and
# SCENE-portrait.png for each scene (tavunai --scenes lists them),
# SCENE-STATE-SHAPE.png for each state of the table `states` below, a log
# beside each, and index.html, which shows them all side by side. Exits
# non-zero when a scene or a state fails to open, to reach its state, or
# draws nothing (or one colour all over).
# --quick: no dependency check and no build; the app and the devserver of
# DIR (default build/release) as they are (CI passes --build build/ci).
# Every shot runs headless on a data folder of its own against a devserver of
# its own, so what one shot answers never changes another; N shots (default 4)
# run at once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
quick=0
build="$root/build/release"
jobs=4
out_arg=""
while [[ $# -gt 0 ]]; do
    case "$1" in
    --quick) quick=1 ;;
    --build) build="$(cd "$2" && pwd)"; shift ;;
    --jobs) jobs="$2"; shift ;;
    -*) echo "screenshots: unknown option $1" >&2; exit 2 ;;
    *) out_arg="$1" ;;
    esac
    shift
done
out="$(mkdir -p "${out_arg:-$root/build/screenshots}" && cd "${out_arg:-$root/build/screenshots}" && pwd)"
cd "$root"
if [[ $quick -eq 0 ]]; then
    tools/deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$(nproc)" --target tavunai tavunai-devserver >/dev/null
fi
app="$build/app/tavunai"
devserver="$build/devserver/tavunai-devserver"
for binary in "$app" "$devserver"; do
    [[ -x "$binary" ]] || { echo "screenshots: no $binary (build it first, or leave out --quick)" >&2; exit 1; }
done

# The demo account, as the devserver reports it.
source tools/lib/devserver.sh
start_devserver "$devserver" "$out/devserver.log"
demo="$devserver_demo_email:$devserver_demo_password"
kill "$devserver_pid" 2>/dev/null || true
wait "$devserver_pid" 2>/dev/null || true
trap - EXIT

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

# The states: "SCENE:STATE" and what the app does after opening SCENE (with
# its scene_args) to reach it, as a learner would: --tap PATH, --tap-label
# LABEL (a button by what it reads: an option, "Next", a popup's "Continue"),
# --tap-named NAME (an object of either layout by name), --type TEXT, --wait
# SECONDS, --pinch NOTCHES, and --sign-in or --store to start elsewhere (the
# last --sign-in counts). A screen adds a line per state it has; the name
# says what shows (an exercise type, a panel, "-right", "-wrong"). The lesson
# screen's states start at one exercise of unit 1 as the step learners of
# the fixture (ids 90 to 96) find it: lesson 1, then multiple choice, true
# or false, lesson 2, match the pair, anagram, chips, typing, recording.
mc="--sign-in step-multiple-choice@tavunai.test:Veyari-step-90"
tf="--sign-in step-true-false@tavunai.test:Veyari-step-91"
match="--sign-in step-match@tavunai.test:Veyari-step-92"
anagram="--sign-in step-anagram@tavunai.test:Veyari-step-93"
chips="--sign-in step-chips@tavunai.test:Veyari-step-94"
typing="--sign-in step-typing@tavunai.test:Veyari-step-95"
recording="--sign-in step-recording@tavunai.test:Veyari-step-96"
recorded="$recording --tap-named VoiceRecordBtn --wait 1 --tap-named VoiceRecordBtn"
declare -A states=(
    ["SignUpScene:picker"]="--tap Canvas/CommonPanel/DateOfBirthBtn"
    ["LearningPathScene:marked"]="--tap Canvas/CommonPanel/PathList/Viewport/Content/PathRow/SelectBtn"
    ["LearningSpeedScene:marked"]="--tap Canvas/CommonPanel/SpeedList/Viewport/Content/SpeedRow/SelectBtn"
    # With the Facebook link on: the desktop stand-in's friends merged in front.
    ["FindFriendsScene:facebook"]="--store userFacebookStatus=1"
    ["DashBoardScene:menu"]="--tap-named UserSettingMenuBtn"
    ["LessonLearningPathDetailsScene:side-panel"]="--tap Canvas/PortraitPanel/SwipeBtn"
    # The lesson screen without minutes stored shows the fire camp; with 30 minutes, the day's countdown.
    ["LessonLearningScene:countdown"]="--store-int userTimeRemainingForTheDay=30"
    ["AboutScene:no-picture"]="--store selectedAboutMenu=veyari"
    ["DashBoardScene:feedback"]="--tap Canvas/FeedbackBtn"
    # The leaderboard tab, from the bar (landscape) or the side panel (portrait),
    # and a learner off the public board without friends.
    ["ProgressScene:leaderboard"]="--tap Canvas/LandscapePanel/TopBarL/TabPlate/leaderboardBtnL"
    ["ProgressScene:leaderboard-menu"]="--tap Canvas/PortraitPanel/SidePanelTrack/SwipePanelForPortrait/leaderboardBtnP"
    ["ProgressScene:no-friends"]="--sign-in solo@tavunai.test:Veyari-solo-59 --tap Canvas/LandscapePanel/TopBarL/TabPlate/leaderboardBtnL"
    ["ProgressScene:no-friends-menu"]="--sign-in solo@tavunai.test:Veyari-solo-59 --tap Canvas/PortraitPanel/SidePanelTrack/SwipePanelForPortrait/leaderboardBtnP"
    ["LessonLearningScene:zoom"]="--pinch 5"
    ["LessonLearningScene:multiple-choice"]="$mc"
    ["LessonLearningScene:multiple-choice-right"]="$mc --tap-label hello"
    ["LessonLearningScene:multiple-choice-wrong"]="$mc --tap-label goodbye"
    ["LessonLearningScene:multiple-choice-wrong-popup"]="$mc --tap-label goodbye --tap-label Next"
    ["LessonLearningScene:true-false"]="$tf"
    ["LessonLearningScene:true-false-right"]="$tf --tap-label True"
    ["LessonLearningScene:true-false-wrong-popup"]="$tf --tap-label False --tap-label Next"
    ["LessonLearningScene:match"]="$match"
    ["LessonLearningScene:match-right"]="$match --tap-label hello"
    ["LessonLearningScene:match-wrong"]="$match --tap-label yes"
    ["LessonLearningScene:anagram"]="$anagram"
    ["LessonLearningScene:anagram-right"]="$anagram --tap-label v --tap-label u --tap-label n --tap-label a --tap-label i --tap-label Check"
    ["LessonLearningScene:anagram-wrong"]="$anagram --tap-label n --tap-label a --tap-label v --tap-label i --tap-label u --tap-label Check"
    ["LessonLearningScene:chips"]="$chips"
    ["LessonLearningScene:chips-placed"]="$chips --tap-label Sela --tap-label kāla"
    ["LessonLearningScene:chips-right"]="$chips --tap-label Sela --tap-label vunai --tap-label Submit"
    ["LessonLearningScene:chips-wrong"]="$chips --tap-label kāla --tap-label Sela --tap-label Submit"
    ["LessonLearningScene:typing"]="$typing"
    ["LessonLearningScene:typing-keyboard"]="$typing --tap-label _____ --type ren"
    ["LessonLearningScene:typing-right"]="$typing --tap-label _____ --type ren --tap-label _______ --type vunai --tap-label ⏎"
    ["LessonLearningScene:typing-wrong"]="$typing --tap-label _____ --type ren --tap-label _______ --type vunia --tap-label ⏎"
    ["LessonLearningScene:recording"]="$recording"
    ["LessonLearningScene:recording-recorded"]="$recorded"
    ["LessonLearningScene:recording-submitted"]="$recorded --tap-label Submit"
    ["LessonLearningScene:share"]="$recorded --tap-label Share"
    ["LessonLearningScene:share-email"]="$recorded --tap-label Share --tap-label E-mail"
    ["LessonLearningScene:share-forum"]="$recorded --tap-label Share --tap-label Forum"
    # A true/false entry with a picture statement, for the learner whose queue holds it (unit 8).
    ["ReviewExerciseScene:true-false-picture"]="--sign-in review-picture@tavunai.test:Veyari-step-97 --store selectedUnitId=8"
    ["ReviewExerciseScene:true-false-picture-answered"]="--sign-in review-picture@tavunai.test:Veyari-step-97 --store selectedUnitId=8 --tap-label False"
    ["ReviewExerciseScene:multiple-choice-right"]="--tap-label hello"
    ["ReviewExerciseScene:multiple-choice-wrong"]="--tap-label goodbye"
    ["ReviewExerciseScene:true-false"]="--tap-label hello --tap-label Next"
    ["ReviewExerciseScene:true-false-right"]="--tap-label hello --tap-label Next --tap-label True"
    # The parental-lock gate, as the fixture's locked learner meets it.
    ["SettingScene:gate"]="--sign-in locked@tavunai.test:Veyari-lock-40"
    # Each other tab of the settings screen (from the side menu in portrait),
    # the reminder-time picker, the path list open, the code panel of a
    # learner without a code, and the file chooser the choice popup opens.
    ["SettingScene:notifications"]="--tap-named notificationBtn"
    ["SettingScene:learning"]="--tap-named learningBtn"
    ["SettingScene:privacy"]="--tap-named privacyBtn"
    ["SettingScene:accessibility"]="--tap-named accessBtn"
    ["SettingScene:account"]="--tap-named accountBtn"
    ["SettingScene:picker"]="--tap-named notificationBtn --tap-named MotivationTimeBtn"
    ["SettingScene:path-list"]="--tap-named learningBtn --tap-named LearningPathBtn"
    ["SettingScene:code-panel"]="--sign-in newcomer@tavunai.test:Veyari-new-2 --tap-named privacyBtn --tap-named parentalLockSwitchBtn"
    ["SettingScene:file-chooser"]="--tap-named ProfileImgBtn --tap-label Camera"
    # The village: a topic's page (the news' welcome), its reply on the
    # keyboard, the report of its reply, the friends, the search for new ones,
    # and an author's profile (the recording in "Greetings", by "Lessons by Unit").
    ["ForumScene:post"]="--tap Canvas/LandscapePanel/PostArea/PostList/Viewport/Content/PostRow2/postdetailsBtn"
    ["ForumScene:post-p"]="--tap Canvas/PortraitPanel/PostArea/PostList/Viewport/Content/PostRow2/postdetailsBtn"
    ["ForumScene:reply"]="--tap Canvas/LandscapePanel/PostArea/PostList/Viewport/Content/PostRow2/postdetailsBtn --tap Canvas/DetailsPostHolder/DetailsPostPanel/ReplyBar/ReplyCustomIFBtn"
    ["ForumScene:reply-p"]="--tap Canvas/PortraitPanel/PostArea/PostList/Viewport/Content/PostRow2/postdetailsBtn --tap Canvas/DetailsPostHolder/DetailsPostPanel/ReplyBar/ReplyCustomIFBtn"
    ["ForumScene:report"]="--tap Canvas/LandscapePanel/PostArea/PostList/Viewport/Content/PostRow2/postdetailsBtn --tap Canvas/DetailsPostHolder/DetailsPostPanel/ReplyArea/ReplyList/Viewport/Content/ReplyRow1/reportBtn"
    ["ForumScene:report-p"]="--tap Canvas/PortraitPanel/PostArea/PostList/Viewport/Content/PostRow2/postdetailsBtn --tap Canvas/DetailsPostHolder/DetailsPostPanel/ReplyArea/ReplyList/Viewport/Content/ReplyRow1/reportBtn"
    ["ForumScene:friends"]="--tap Canvas/LandscapePanel/TopBarL/FriendsBtnL"
    ["ForumScene:friends-p"]="--tap Canvas/PortraitPanel/TopBarP/FriendsBtnP --tap Canvas/PortraitPanel/TopBarP/FriendsBtnP"
    ["ForumScene:find-friends"]="--tap Canvas/LandscapePanel/TopBarL/FriendsBtnL --tap Canvas/LandscapePanel/FriendPanelTrack/SwipePanelForLandscape/FindFriendsBtnL"
    ["ForumScene:find-friends-p"]="--tap Canvas/PortraitPanel/TopBarP/FriendsBtnP --tap Canvas/PortraitPanel/TopBarP/FriendsBtnP --tap Canvas/PortraitPanel/SidePanelTrack/SwipePanelForPortrait/FriendDrawer/FindFriendsBtnP"
    ["ForumScene:profile"]="--tap Canvas/LandscapePanel/ForumColumn/ForumArea/ForumList/Viewport/Content/ForumBtn2 --tap Canvas/LandscapePanel/PostArea/PostList/Viewport/Content/PostRow0/userImgMask"
    ["ForumScene:profile-p"]="--tap Canvas/PortraitPanel/SidePanelTrack/SwipePanelForPortrait/ForumDrawer/ForumArea/ForumList/Viewport/Content/ForumBtn2 --tap Canvas/PortraitPanel/PostArea/PostList/Viewport/Content/PostRow0/userImgMask"
    # The village's moderator in the reported posts (the forum list's fourth button).
    ["ForumScene:reported"]="--sign-in moderator@tavunai.test:Veyari-mod-5 --tap Canvas/LandscapePanel/ForumColumn/ForumArea/ForumList/Viewport/Content/ForumBtn3"
    ["ForumScene:reported-drawer"]="--sign-in moderator@tavunai.test:Veyari-mod-5 --tap Canvas/PortraitPanel/SidePanelTrack/SwipePanelForPortrait/ForumDrawer/ForumArea/ForumList/Viewport/Content/ForumBtn3"
)
# States that exist in one shape only.
declare -A state_shape=(
    ["LessonLearningPathDetailsScene:side-panel"]=portrait
    ["ProgressScene:leaderboard"]=landscape
    ["ProgressScene:leaderboard-menu"]=portrait
    ["ProgressScene:no-friends"]=landscape
    ["ProgressScene:no-friends-menu"]=portrait
    ["ForumScene:reported"]=landscape
    ["ForumScene:reported-drawer"]=portrait
    ["ForumScene:post"]=landscape
    ["ForumScene:post-p"]=portrait
    ["ForumScene:reply"]=landscape
    ["ForumScene:reply-p"]=portrait
    ["ForumScene:report"]=landscape
    ["ForumScene:report-p"]=portrait
    ["ForumScene:friends"]=landscape
    ["ForumScene:friends-p"]=portrait
    ["ForumScene:find-friends"]=landscape
    ["ForumScene:find-friends-p"]=portrait
    ["ForumScene:profile"]=landscape
    ["ForumScene:profile-p"]=portrait
)

# The settings screen's file chooser lists the fixture's pictures, not the
# pictures folder of whoever runs this.
export XDG_PICTURES_DIR="$root/devserver/fixtures/media/img"

mapfile -t scenes < <("$app" --scenes)
shots=()
mapfile -t state_names < <(printf '%s\n' "${!states[@]}" | sort)
for scene in "${scenes[@]}"; do
    shots+=("$scene")
    for state in "${state_names[@]}"; do
        [[ "${state%%:*}" == "$scene" ]] && shots+=("$state")
    done
done
for state in "${state_names[@]}"; do
    printf '%s\n' "${scenes[@]}" | grep -qx "${state%%:*}" || { echo "screenshots: state $state: no scene ${state%%:*}" >&2; exit 1; }
done

# One shot: its own devserver, the app headless, the devserver stopped.
# Leaves FILE.ok or FILE.failed beside the log.
shoot() {
    local shot="$1" shape="$2" scene="${1%%:*}" name="${1/:/-}" port="" server
    local file="$name-$shape"
    local -a extra taps
    read -ra extra <<<"$(scene_args "$scene")"
    read -ra taps <<<"${states[$shot]:-}"
    rm -f "$out/$file.png" "$out/$file.ok" "$out/$file.failed"
    "$devserver" --port 0 >"$out/$file.devserver.log" 2>&1 &
    server=$!
    for _ in $(seq 400); do # 20 s at most: a loaded machine hashes the fixture's passwords slowly
        # The line after the port's: the port's line is whole.
        grep -q '^demo account: ' "$out/$file.devserver.log" && port="$(sed -n 's/^port: \([0-9][0-9]*\)$/\1/p' "$out/$file.devserver.log")"
        [[ -n "$port" ]] && break
        sleep 0.05
    done
    if [[ -n "$port" ]] && "$app" --backend "http://127.0.0.1:$port/backend/api/" --sign-in "$demo" "--$shape" "${extra[@]}" --open "$scene" "${taps[@]}" \
        --screenshot "$out/$file.png" >"$out/$file.log" 2>&1; then
        touch "$out/$file.ok"
        echo "screenshots: $file.png"
    else
        touch "$out/$file.failed"
        echo "screenshots: $name ($shape) failed; see $out/$file.log" >&2
    fi
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
}

running=0
for shot in "${shots[@]}"; do
    for shape in landscape portrait; do
        [[ -n "${state_shape[$shot]:-}" && "${state_shape[$shot]}" != "$shape" ]] && continue
        shoot "$shot" "$shape" &
        if ((++running >= jobs)); then
            wait -n || true
            ((running--))
        fi
    done
done
wait

failed=()
rows=""
for shot in "${shots[@]}"; do
    name="${shot/:/-}"
    cells=""
    for shape in landscape portrait; do
        file="$name-$shape"
        if [[ -n "${state_shape[$shot]:-}" && "${state_shape[$shot]}" != "$shape" ]]; then
            cells+="<td></td>"
        elif [[ -e "$out/$file.ok" ]]; then
            cells+="<td><img src=\"$file.png\" alt=\"$name, $shape\"></td>"
        else
            failed+=("$file")
            cells+="<td class=\"failed\">failed: see $file.log</td>"
        fi
        rm -f "$out/$file.ok" "$out/$file.failed"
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
<h1>Tavunai: every scene and state, landscape and portrait</h1>
<table>
<tr><th>Scene or state</th><th>Landscape</th><th>Portrait</th></tr>
$rows</table>
</body>
</html>
HTML
echo "screenshots: $out/index.html"
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "screenshots: ${#failed[@]} failed: ${failed[*]}" >&2
    exit 1
fi
