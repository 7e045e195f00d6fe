#!/usr/bin/env bash
# Regenerates the pictures and sounds of the devserver's Veyari course
# (devserver/fixtures/course.json) in devserver/fixtures/media. The results are
# small and committed, so builds and CI never run this script.
# Needs ImageMagick (convert), espeak-ng, sox and the DejaVu fonts:
#   sudo apt-get install -y imagemagick espeak-ng sox fonts-dejavu-core
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
img="$root/devserver/fixtures/media/img"
audio="$root/devserver/fixtures/media/audio"
mkdir -p "$img" "$audio"
font=DejaVu-Sans-Bold
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# PNGs without metadata, so the files stay small and regenerate byte for byte.
save() { local out=$1; shift; convert "$@" -strip -define png:exclude-chunks=date,time "$out"; }

# A card picture: a rounded tile in the card's colour, a drawing, the English word below it.
card_picture() {
    local name=$1 colour=$2 word=$3 drawing=$4
    save "$img/card-$name.png" -size 160x160 xc:none -fill "$colour" -draw 'roundrectangle 0,0 159,159 24,24' \
        -fill white -stroke white -strokewidth 3 -draw "$drawing" -stroke none \
        -font "$font" -pointsize 20 -fill white -gravity south -annotate +0+10 "$word"
}

# A spoken word or phrase, mono 16 kHz Ogg Vorbis. espeak-ng reads the Veyari
# spelling through its closest English sounds, given here letter for letter.
say() {
    espeak-ng -v en -s 125 -w "$tmp/say.wav" "$2"
    sox "$tmp/say.wav" -r 16000 -c 1 -C 0 "$audio/$1"
}

# name | spoken as | English | colour | drawing
while IFS='|' read -r name spoken english colour drawing; do
    [ -z "$name" ] && continue
    card_picture "$name" "$colour" "$english" "$drawing"
    say "card-$name.ogg" "$spoken"
done <<'CARDS'
sela|sayla|hello|#2f7fb8|line 50,60 80,40 line 80,40 110,60 circle 80,80 80,62
vunai|voo nigh|friend|#8a4fb0|circle 60,70 60,52 circle 100,70 100,52 line 60,100 100,100
tavu-ren|tahvoo ren|thank you|#c7731f|fill none path 'M 50,60 Q 80,110 110,60'
kala|kahlah|goodbye|#5b6b7b|line 50,50 110,50 line 110,50 100,40 line 110,50 100,60
eno|ayno|yes|#2f8f4e|fill none polyline 50,75 72,98 112,48
nur|noor|no|#b83232|line 55,50 105,100 line 105,50 55,100
mani|mahnyee|please|#3b8f8f|fill none circle 80,75 80,45 line 80,60 80,88
ora|oh rah|morning|#e0a020|circle 80,95 80,65 line 40,95 120,95
arun|ahroon|water|#2a7fbf|fill none path 'M 80,40 Q 112,90 80,110 Q 48,90 80,40'
pita|peetah|bread|#a0672a|roundrectangle 45,55 115,105 20,20
solen|sohlen|sun|#e8a317|circle 80,75 80,50
luma|loomah|moon|#3a3f73|circle 80,75 80,45
kasti|kahs tee|house|#9c4a3a|fill none polygon 45,75 80,42 115,75 105,75 105,110 55,110 55,75
nara|nyahrah|cat|#6b6b6b|circle 80,80 80,55 polygon 60,62 64,38 76,58 polygon 100,62 96,38 84,58
devo|dayvo|dog|#7a5230|circle 80,80 80,55 ellipse 56,70 9,20 0,360 ellipse 104,70 9,20 0,360
rima|reemah|book|#2d6a4f|rectangle 48,48 78,108 rectangle 82,48 112,108
un|oon|one|#4a6fa5|line 85,45 85,110 line 85,45 70,60
dava|dahvah|two|#4a6fa5|fill none path 'M 62,60 Q 80,30 98,60 L 62,108 L 100,108'
tresi|tray see|three|#4a6fa5|fill none path 'M 62,50 Q 100,45 80,75 Q 105,80 95,100 Q 80,115 62,105'
CARDS

# Level icons and the pictures of image blocks.
level() { save "$img/$1" -size 128x128 xc:none -fill "$2" -draw 'circle 64,64 64,4' -font "$font" -pointsize 20 -fill white -gravity center -annotate +0+0 "$3"; }
level level-first-words.png '#14706b' 'Sela!'
level level-stories.png '#8a4fb0' 'Stories'
level level-on-the-road.png '#2f8fa0' 'Road'
save "$img/scene-market.png" -size 320x180 gradient:'#ffe7a3-#f6c06b' -fill '#9c4a3a' -draw 'rectangle 30,80 130,170' -fill '#2f7fb8' \
    -draw 'rectangle 190,60 300,170' -fill '#f6f1d1' -draw 'polygon 20,80 80,40 140,80' -draw 'polygon 180,60 245,20 310,60' \
    -font "$font" -pointsize 22 -fill '#4a2a10' -gravity south -annotate +0+6 "Kas'ti sōlen"
save "$img/scene-station.png" -size 320x180 gradient:'#d6f5ff-#7fb0d0' -fill '#444444' -draw 'rectangle 0,140 320,150' \
    -fill '#c8323c' -draw 'roundrectangle 40,70 280,135 16,16' -fill '#f6f1d1' -draw 'rectangle 60,85 100,110 rectangle 120,85 160,110 rectangle 180,85 220,110'

# Frame sounds and the sound of an audio block.
say frame-sela-vunai.ogg 'sayla voo nigh'
say frame-tavu-ren.ogg 'tahvoo ren, voo nigh'
say block-market.ogg 'kahs tee, sohlen, ahroon'
say frame-station.ogg 'kahlah, voo nigh'

ls -l "$img" "$audio"
