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
# A square with a round hole: laid over a square picture in the colour behind
# it, the picture shows round.
convert -size 512x512 xc:white \( -size 512x512 xc:none -fill white -draw "circle 256,256 256,4" \) \
    -compose DstOut -composite -resize 128x128 -strip "PNG32:$out/round_cutout.png"

stroke_icon check -draw "polyline 48,136 104,192 208,72"
stroke_icon arrow_down -draw "polyline 56,96 128,168 200,96"
stroke_icon arrow_left -draw "polyline 160,56 88,128 160,200"
stroke_icon arrow_right -draw "stroke-linejoin round stroke-linecap round polyline 96,56 168,128 96,200"
stroke_icon arrow_right -draw "polyline 96,56 168,128 96,200"
stroke_icon close -draw "line 64,64 192,192" -draw "line 192,64 64,192"
stroke_icon menu -draw "line 48,72 208,72" -draw "line 48,128 208,128" -draw "line 48,184 208,184"
stroke_icon village -draw "stroke-linejoin round stroke-linecap round path 'M 36,128 L 128,52 L 220,128'" \
    -draw "stroke-linejoin round path 'M 72,108 L 72,208 L 184,208 L 184,108'" -draw "stroke-linejoin round path 'M 110,208 L 110,156 L 146,156 L 146,208'"
stroke_icon plus -draw "line 128,48 128,208" -draw "line 48,128 208,128"
stroke_icon arrow_up -draw "stroke-linejoin round stroke-linecap round polyline 56,160 128,88 200,160"
stroke_icon edit -draw "stroke-linejoin round stroke-linecap round polyline 64,192 76,148 172,52 204,84 108,180 64,192" -draw "line 148,76 180,108"
stroke_icon camera -draw "stroke-linejoin round roundrectangle 32,80 224,200 20,20" -draw "circle 128,140 128,104" -draw "polyline 88,80 104,56 152,56 168,80"
shape icon_play 64 -draw "polygon 72,40 216,128 72,216"
shape icon_stop 64 -draw "roundrectangle 56,56 200,200 16,16"
shape icon_user 64 -draw "circle 128,92 128,44" -draw "ellipse 128,236 92,84 180,360"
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
# A padlock: the shackle, then the body.
convert -size 256x256 xc:none -fill none -stroke white -strokewidth 26 -draw "arc 76,36 180,156 180,360" -draw "line 76,96 76,120" \
    -draw "line 180,96 180,120" -stroke none -fill white -draw "roundrectangle 48,112 208,232 24,24" -resize 64x64 -strip "PNG32:$out/icon_lock.png"
# The four skills of a unit, each a disc in its own colour with a white glyph
# (the unit path fades each as a whole by the unit's score).
skill() { # name colour draw...
    local name=$1 colour=$2; shift 2
    convert -size 256x256 xc:none -fill "$colour" -draw "circle 128,128 128,4" -fill white -stroke none "$@" -resize 64x64 -strip "PNG32:$out/skill_$name.png"
}
skill reading '#3E7CB1' -draw "polygon 52,80 122,96 122,188 52,172" -draw "polygon 204,80 134,96 134,188 204,172"
skill writing '#C77B22' -draw "polygon 60,196 74,146 162,58 198,94 110,182" -stroke '#C77B22' -strokewidth 10 -draw "line 70,160 96,186" \
    -draw "line 146,74 182,110"
skill listening '#2F8F6B' -fill none -stroke white -strokewidth 20 -draw "arc 64,64 192,192 180,360" -stroke none -fill white \
    -draw "roundrectangle 50,120 94,196 14,14" -draw "roundrectangle 162,120 206,196 14,14"
skill speaking '#B5506E' -draw "roundrectangle 104,52 152,148 24,24" -fill none -stroke white -strokewidth 14 \
    -draw "arc 80,96 176,172 0,180" -draw "line 128,172 128,204" -draw "line 100,204 156,204"
# The unit path's round buttons, disc and glyph in one picture (one draw each).
disc_button() { # name disc-colour glyph-colour glyph
    convert -size 512x512 xc:none -fill "$2" -draw "circle 256,256 256,4" \( "$out/$4.png" -fill "$3" -colorize 100 -resize 256x256 \) \
        -gravity center -composite -resize 128x128 -strip "PNG32:$out/$1.png"
}
disc_button button_play '#2F6F73' white icon_play
disc_button button_village '#EAEFEE' '#2F6F73' icon_village
# The picture of a level without its own icon: a stack of cards on a pale disc.
convert -size 512x512 xc:none -fill '#CFE0DF' -draw "circle 256,256 256,4" -fill '#2F6F73' \
    -draw "roundrectangle 150,190 362,340 24,24" -fill '#CFE0DF' -draw "roundrectangle 170,210 342,320 16,16" -fill '#2F6F73' \
    -draw "roundrectangle 190,150 402,300 24,24" -resize 128x128 -strip "PNG32:$out/level_placeholder.png"
# The record button while it captures: a red dot (its own colour, not tinted).
convert -size 256x256 xc:none -fill '#D64541' -draw "circle 128,128 128,40" -resize 64x64 -strip "PNG32:$out/icon_recording.png"

# The ring that marks a checked answer: the rounded shape's outline, nine-sliced like it.
shape ring 64 -fill none -stroke white -strokewidth 28 -draw "roundrectangle 14,14 241,241 52,52"
# The right-answer popup's feathers: three quills fanned out, in the palette's amber and teal.
convert -size 512x256 xc:none \
    -fill '#E9A23B' -draw "ellipse 256,150 34,120 0,360" \
    -fill '#2F6F73' -draw "translate 256,170 rotate -38 ellipse 0,-60 28,104 0,360" \
    -fill '#3F8F88' -draw "translate 256,170 rotate 38 ellipse 0,-60 28,104 0,360" \
    -stroke '#F4F1EA' -strokewidth 6 -draw "line 256,40 256,262" \
    -draw "translate 256,170 rotate -38 line 0,-150 0,20" -draw "translate 256,170 rotate 38 line 0,-150 0,20" \
    -resize 192x96 -strip "PNG32:$out/feathers.png"

# Sign-in provider marks, our own drawing: a disc with the provider's initial
# cut out of it, tinted by the UI.
mark() { # name letter
    convert -size 256x256 xc:none -fill white -draw "circle 128,128 128,4" \
        \( -size 256x256 xc:none -fill white -font "$font" -pointsize 180 -gravity center -annotate +0+6 "$2" \) \
        -compose DstOut -composite -resize 64x64 -strip "PNG32:$out/icon_$1.png"
}
mark facebook f
mark google G

# The five fires of the streak and mastery tiers, ember to blaze, on a round
# background ("fire_<tier>", the review buttons) and without ("fire_<tier>_no_bg").
# A flame is an outer and an inner tongue; flame X BASE SCALE OUTER INNER puts
# one with its base centre at (X, BASE) of a 256-unit box, SCALE of full height.
outer_flame="M 128,16 C 150,70 214,110 206,170 C 200,214 168,240 128,240 C 88,240 56,214 50,170 C 44,128 78,104 92,60 C 104,92 116,100 128,16 Z"
inner_flame="M 128,110 C 142,140 176,160 172,196 C 169,222 150,236 128,236 C 106,236 87,222 84,196 C 81,170 104,156 110,128 C 116,146 124,146 128,110 Z"
flame() {
    printf "%s\n" -draw "scale 4,4 translate $1,$2 scale $3,$3 translate -128,-240 fill '$4' path '$outer_flame' fill '$5' path '$inner_flame'"
}
logs() { # colour: two crossed logs under the fire
    printf "%s\n" -draw "scale 4,4 translate 128,204 rotate 16 fill '$1' roundrectangle -70,-11 70,11 11,11"
    printf "%s\n" -draw "scale 4,4 translate 128,204 rotate -16 fill '$1' roundrectangle -70,-11 70,11 11,11"
}
fire() { # tier disc-colour layers...
    local tier=$1 disc=$2
    shift 2
    convert -size 1024x1024 xc:none "$@" -resize 160x160 -strip "PNG32:$out/fire_${tier}_no_bg.png"
    convert -size 1024x1024 xc:none -draw "scale 4,4 fill '$disc' circle 128,128 128,4" "$@" -resize 160x160 -strip "PNG32:$out/fire_$tier.png"
}
mapfile -t wood < <(logs '#6E4A33')
mapfile -t coldWood < <(logs '#5E5650')
fire dead '#D9DEDD' "${coldWood[@]}" -draw "scale 4,4 fill '#8E8780' ellipse 128,186 34,14 0,360" \
    -draw "scale 4,4 fill '#C8643C' ellipse 128,184 12,6 0,360" \
    -draw "scale 4,4 fill none stroke '#A9B1B0' stroke-width 5 stroke-linecap round path 'M 128,168 C 112,148 144,132 126,104'"
mapfile -t low < <(flame 128 200 0.42 '#E9803A' '#F7C948')
fire low '#FBE6C8' "${wood[@]}" "${low[@]}"
mapfile -t medium < <(flame 128 202 0.58 '#E56A30' '#F7C948')
fire medium '#FADBB4' "${wood[@]}" "${medium[@]}"
mapfile -t high < <(flame 128 204 0.72 '#E0552B' '#F9D054')
fire high '#F8CC9C' "${wood[@]}" "${high[@]}"
mapfile -t ultra < <(flame 90 206 0.46 '#D8432A' '#F7B538'; flame 166 206 0.46 '#D8432A' '#F7B538';
    flame 128 206 0.84 '#D43D26' '#FAD75A'; flame 128 200 0.34 '#FFF3C4' '#FFFFFF')
fire ultra '#F6B98A' "${wood[@]}" "${ultra[@]}"

# The badge pictures (placeholders until the artwork arrives): a coloured disc with a label.
tier() { # name colour label
    convert -size 256x256 xc:none -fill "$2" -draw "circle 128,128 128,8" \
        -fill white -font "$font" -pointsize 64 -gravity center -annotate +0+0 "$3" \
        -resize 96x96 -strip "PNG32:$out/$1.png"
}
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
# The lesson screen's step list: a lesson (an open book) or an exercise (a
# pencil), lit in the reached steps' blue once reached, a grey outline before.
book="polygon 52,92 124,80 124,184 52,196 polygon 132,80 204,92 204,196 132,184"
pencil="polygon 150,62 194,106 106,194 62,150 polygon 62,150 106,194 50,206"
step() { # name glyph disc ring ink
    convert -size 256x256 xc:none -fill "$3" -stroke "$4" -strokewidth 12 -draw "circle 128,128 128,10" \
        -stroke none -fill "$5" -draw "$2" -resize 96x96 -strip "PNG32:$out/$1.png"
}
step step_lesson_on "$book" '#1E87CA' '#1E87CA' white
step step_lesson_off "$book" white '#C9C4BA' '#75838A'
step step_exercise_on "$pencil" '#1E87CA' '#1E87CA' white
step step_exercise_off "$pencil" white '#C9C4BA' '#75838A'
# The find-friends screen: the rows' account-type icons in their own colours
# (the provider marks, and a disc with an envelope cut out for an e-mail
# account), the picture a row shows until its user's arrives, and the
# Facebook switch on and off.
type_icon() { # name colour mark-drawing...
    local name=$1 colour=$2; shift 2
    convert -size 256x256 xc:none -fill "$colour" -draw "circle 128,128 128,4" \
        \( -size 256x256 xc:none "$@" \) -compose DstOut -composite -resize 48x48 -strip "PNG32:$out/$name.png"
}
type_icon type_facebook '#2454A0' -fill white -font "$font" -pointsize 180 -gravity center -annotate +0+6 f
type_icon type_google '#C0504D' -fill white -font "$font" -pointsize 170 -gravity center -annotate +0+6 G
type_icon type_site '#2F6F73' -fill none -stroke white -strokewidth 16 -draw "roundrectangle 60,80 196,176 10,10" \
    -draw "polyline 64,86 128,136 192,86"
convert -size 256x256 xc:none -fill '#EAEFEE' -draw "circle 128,128 128,4" -fill '#8A979B' \
    -draw "circle 128,104 128,58" -draw "ellipse 128,228 78,70 180,360" \
    \( -size 256x256 xc:none -fill white -draw "circle 128,128 128,4" \) -compose DstIn -composite \
    -resize 96x96 -strip "PNG32:$out/avatar.png"
switch() { # name track-colour knob-x
    convert -size 416x256 xc:none -fill "$2" -draw "roundrectangle 8,40 408,216 88,88" \
        -fill white -draw "circle $3,128 $3,60" -resize 104x64 -strip "PNG32:$out/$1.png"
}
switch switch_on '#2F6F73' 320
switch switch_off '#A7B1B4' 96
# The settings screen's over-18 switch: the same switch, saying "YES" or "NO"
# beside its knob.
labelled_switch() { # name track-colour knob-x label label-x
    convert -size 416x256 xc:none -fill "$2" -draw "roundrectangle 8,40 408,216 88,88" -fill white -draw "circle $3,128 $3,60" \
        -font "$font" -pointsize 72 -annotate "+$5+154" "$4" -resize 104x64 -strip "PNG32:$out/$1.png"
}
labelled_switch switch_yes '#2F6F73' 320 YES 48
labelled_switch switch_no '#A7B1B4' 96 NO 196
# The forum's post and friend controls: search, delete, report and the friends (edit is the settings' icon).
stroke_icon search -draw "circle 108,108 108,44" -draw "stroke-linecap round line 156,156 212,212"
stroke_icon delete -draw "stroke-linecap round line 48,72 208,72" -draw "stroke-linejoin round polyline 104,72 104,44 152,44 152,72" \
    -draw "stroke-linejoin round polyline 72,72 84,216 172,216 184,72" -draw "line 112,108 112,180" -draw "line 144,108 144,180"
stroke_icon flag -draw "stroke-linecap round line 72,36 72,224" -draw "stroke-linejoin round polygon 72,52 196,52 164,98 196,144 72,144"
shape icon_friends 64 -draw "circle 96,100 96,56" -draw "ellipse 96,236 72,76 180,360" -draw "circle 176,112 176,78" -draw "ellipse 176,236 58,62 180,360"
echo "sprites written to $out"
