#!/usr/bin/env bash
# Regenerates the devserver's fixture pictures and sounds in devserver/fixtures/media.
# The results are small and committed, so builds and CI never run this script.
# Needs ImageMagick (convert), espeak-ng and the DejaVu fonts:
#   sudo apt-get install -y imagemagick espeak-ng fonts-dejavu-core
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
img="$root/devserver/fixtures/media/img"
audio="$root/devserver/fixtures/media/audio"
mkdir -p "$img" "$audio"
font=DejaVu-Sans-Bold

# PNGs without metadata, so the files stay small and regenerate byte for byte.
save() { local out=$1; shift; convert "$@" -strip -define png:exclude-chunks=date,time "$out"; }

# Login-screen logo: the site's logo is the app's own (assets/sprites/logo.png,
# drawn by tools/make-assets.sh), so the login screen shows the same logo
# whether it has downloaded it yet or not.
cp "$root/assets/sprites/logo.png" "$img/login-logo.png"
# The picture of shared recording links.
save "$img/ro-red.png" -size 128x128 xc:none -fill '#c8323c' -draw 'circle 64,64 64,2' \
    -font "$font" -pointsize 72 -fill white -gravity center -annotate +0+0 'T'

# Profile pictures: a coloured disc with the user's initials.
profile() { save "$img/$1" -size 128x128 "xc:$2" -font "$font" -pointsize 52 -fill white -gravity center -annotate +0+0 "$3"; }
profile profile-1.png '#3b6fb6' 'MT'
profile profile-2.png '#8a4fb0' 'OR'
profile profile-3.png '#2f8f4e' 'KA'
profile profile-4.png '#c7731f' 'LI'
profile profile-5.png '#6b6b6b' 'SV'
profile profile-6.png '#a33c6d' 'EN'
# The find-friends screen's users (fixture accounts 20 to 31).
profile profile-20.png '#4a7f8c' 'AK'
profile profile-21.png '#b5506e' 'NP'
profile profile-22.png '#5b8db8' 'RD'
profile profile-23.png '#7a6a4f' 'BO'
profile profile-24.png '#3e8f6b' 'IS'
profile profile-26.png '#8c6e4e' 'MQ'
profile profile-27.png '#2f5f9a' 'JA'
profile profile-28.png '#c0504d' 'ES'
profile profile-29.png '#7a5ba8' 'PH'
profile profile-30.png '#d08a2a' 'ST'
profile profile-31.png '#4f6b3a' 'WO'
# The leaderboard's learners (accounts 50 to 59).
profile profile-50.png '#1f7a8c' 'TV'
profile profile-51.png '#b5523b' 'MO'
profile profile-52.png '#5a6f2e' 'IB'
profile profile-54.png '#7d4e9e' 'RT'
profile profile-59.png '#3d5a80' 'PO'
# The village's own fixture users (ids 60 to 63).
profile profile-60.png '#14706b' 'TT'
profile profile-61.png '#b5506e' 'PO'
profile profile-62.png '#3e7cb1' 'YM'
profile profile-63.png '#7a6a2f' 'BT'

# Gallery pictures: simple landscapes.
save "$img/gallery-1.png" -size 256x192 gradient:'#8fd3ff-#f6f1d1' -fill '#3f7f3f' -draw 'polygon 0,192 90,90 170,150 256,70 256,192'
save "$img/gallery-2.png" -size 256x192 gradient:'#ffcf8f-#6b3fa0' -fill '#1d2b4a' -draw 'polygon 0,192 0,140 60,110 128,150 200,100 256,130 256,192'
save "$img/gallery-3.png" -size 256x192 gradient:'#d6f5ff-#2a7fbf' -fill '#f3e2a9' -draw 'rectangle 0,150 256,192' -fill '#ffffff' -draw 'circle 200,50 200,30'

# Learning path pictures.
save "$img/path-everyday.png" -size 256x160 gradient:'#ffe7a3-#f08a4b' -font "$font" -pointsize 30 -fill '#4a2a10' -gravity center -annotate +0+0 'Everyday'
save "$img/path-travel.png" -size 256x160 gradient:'#b9f0d8-#2f8fa0' -font "$font" -pointsize 30 -fill '#0e3440' -gravity center -annotate +0+0 'Travel'

# The content pages' picture of the project: a bay at dawn under the app's name.
save "$img/page-project.png" -size 640x320 gradient:'#fde3b0-#5aa9a3' -fill '#2f6f73' \
    -draw 'polygon 0,320 0,230 120,190 260,240 400,180 520,220 640,170 640,320' -fill '#f7f1e3' -draw 'circle 570,80 570,48' \
    -font "$font" -pointsize 64 -fill '#14403f' -gravity north -annotate +0+40 'Tavunai'

# Level badges.
badge() { save "$img/$1" -size 96x96 xc:none -fill "$2" -draw 'circle 48,48 48,4' -font "$font" -pointsize 40 -fill white -gravity center -annotate +0+0 "$3"; }
badge badge-level-1.png '#cd7f32' '1'
badge badge-level-2.png '#a8a9ad' '2'
badge badge-level-3.png '#d4af37' '3'

# Sounds: short spoken phrases, mono 16-bit PCM.
say() { espeak-ng -s 140 -w "$audio/$1" "$2"; }
say hello.wav 'sela vunai'
say thank-you.wav 'tavu ren'
say welcome.wav 'welcome to Tavunai'

ls -l "$img" "$audio"
