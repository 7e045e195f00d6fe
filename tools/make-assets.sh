#!/usr/bin/env bash
# Draws the app's sprites into assets/sprites with ImageMagick (Debian's
# imagemagick package). The PNGs are committed; run this only to change them.
# Shapes are white on transparent so the UI tints them from its palette; tier
# pictures carry their own colours.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/sprites"
mkdir -p "$out"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# Drawn at 4x and scaled down, for smooth edges.
shape() { # name size draw...
    local name=$1 size=$2; shift 2
    local big=$((size * 4))
    convert -size "${big}x${big}" xc:none -fill white -stroke none "$@" -resize "${size}x${size}" -strip "PNG32:$out/$name.png"
}
stroke_icon() { # name draw...
    local name=$1; shift
    convert -size 256x256 xc:none -fill none -stroke white -strokewidth 24 "$@" -resize 64x64 -strip "PNG32:$out/icon_$name.png"
}

shape rounded 64 -draw "roundrectangle 0,0 255,255 64,64"
shape pill 32 -draw "roundrectangle 0,0 127,127 63,63"
shape circle 64 -draw "circle 128,128 128,2"

stroke_icon check -draw "polyline 48,136 104,192 208,72"
stroke_icon arrow_down -draw "polyline 56,96 128,168 200,96"
stroke_icon arrow_left -draw "polyline 160,56 88,128 160,200"
stroke_icon close -draw "line 64,64 192,192" -draw "line 192,64 64,192"
stroke_icon menu -draw "line 48,72 208,72" -draw "line 48,128 208,128" -draw "line 48,184 208,184"
stroke_icon plus -draw "line 128,48 128,208" -draw "line 48,128 208,128"
shape icon_play 64 -draw "polygon 72,40 216,128 72,216"
shape icon_stop 64 -draw "roundrectangle 56,56 200,200 16,16"
shape icon_mic 64 -draw "roundrectangle 92,24 164,156 36,36" -fill none -stroke white -strokewidth 18 \
    -draw "arc 60,80 196,192 0,180" -draw "line 128,192 128,232"
# Sound buttons: a speaker at rest, and sounding with two waves. A wave is a
# filled band between two arcs (stroked arcs and polylines get stray spikes).
wave() { # centre-x centre-y radius width: the band's outline from -50 to 50 degrees
    awk -v x="$1" -v y="$2" -v r="$3" -v w="$4" 'BEGIN {
        for (a = -50; a <= 50; a += 5) printf "%.1f,%.1f ", x + (r + w / 2) * cos(a * 3.14159265 / 180), y + (r + w / 2) * sin(a * 3.14159265 / 180)
        for (a = 50; a >= -50; a -= 5) printf "%.1f,%.1f ", x + (r - w / 2) * cos(a * 3.14159265 / 180), y + (r - w / 2) * sin(a * 3.14159265 / 180) }'
}
speaker="polygon 28,100 76,100 132,48 132,208 76,156 28,156"
shape icon_sound_off 64 -draw "$speaker"
shape icon_sound_on 64 -draw "$speaker" -draw "polygon $(wave 132 128 44 16)" -draw "polygon $(wave 132 128 84 16)"
# The record button while it captures: a red dot (its own colour, not tinted).
convert -size 256x256 xc:none -fill '#D64541' -draw "circle 128,128 128,40" -resize 64x64 -strip "PNG32:$out/icon_recording.png"

# Sign-in provider marks, our own drawing: a disc with the provider's initial
# cut out of it, tinted by the UI.
mark() { # name letter
    convert -size 256x256 xc:none -fill white -draw "circle 128,128 128,4" \
        \( -size 256x256 xc:none -fill white -font "$font" -pointsize 180 -gravity center -annotate +0+6 "$2" \) \
        -compose DstOut -composite -resize 64x64 -strip "PNG32:$out/icon_$1.png"
}
mark facebook f
mark google G

# Tier pictures (placeholders until the artwork arrives): a coloured disc with a label.
tier() { # name colour label
    convert -size 256x256 xc:none -fill "$2" -draw "circle 128,128 128,8" \
        -fill white -font "$font" -pointsize 64 -gravity center -annotate +0+0 "$3" \
        -resize 96x96 -strip "PNG32:$out/$1.png"
}
tier fire_ultra '#C8502D' 14
tier fire_high '#E07B39' 7
tier fire_medium '#E9A23B' 3
tier fire_low '#E9C46A' 1
tier fire_dead '#9AA5A8' 0
tier mastery_ultra '#2F6F73' 90
tier mastery_high '#3F8F88' 60
tier mastery_medium '#6FB3A8' 20
tier mastery_low '#A7D3C9' 1
tier mastery_dead '#9AA5A8' 0
tier social_5 '#8C6E4E' 5
tier social_100 '#A8A9AD' 100
tier social_250 '#D4A63A' 250
tier social_1000 '#5B8DB8' 1K
tier social_5000 '#7A5BA8' 5K
# The app's logo: a leaf-like emblem beside the name, in the palette's teal and amber.
convert -size 1440x480 xc:none \
    -fill '#2F6F73' -draw "circle 240,240 240,40" \
    -fill '#E9A23B' -draw "ellipse 240,240 70,150 0,360" \
    -fill '#F4F1EA' -draw "ellipse 240,240 18,130 0,360" \
    -fill '#2F6F73' -font "$font" -pointsize 220 -gravity west -annotate +500+0 "Tavunai" \
    -resize 540x180 -strip "PNG32:$out/logo.png"
echo "sprites written to $out"
