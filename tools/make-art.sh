#!/usr/bin/env bash
# Draws the program's pictures into resources/ (needs ImageMagick and the
# DejaVu fonts). The results are kept in the repository; run again only to
# change the art.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/resources"
mkdir -p "$out"
font=DejaVu-Sans-Bold
serif=DejaVu-Serif-Bold

# Background: a soft diagonal gradient.
convert -size 1320x896 gradient:'#1f2f4f'-'#6f86a8' -rotate 0 -quality 88 "$out/background.jpg"

# Panel: the product title and the version over a light card, 403x302 px.
convert -size 403x302 gradient:'#f4efe4'-'#d9cfbb' \
  -stroke '#7a1020' -strokewidth 3 -fill none -draw "roundrectangle 4,4 398,297 14,14" +stroke \
  -font "$serif" -fill '#7a1020' -pointsize 15 -gravity north -annotate +0+80 'The Velsmark' \
  -font "$serif" -fill '#3a1010' -pointsize 11 -gravity south -annotate +0+12 'Version 3.0' \
  -quality 90 "$out/panel.jpg"

# Logo: 208x54.
convert -size 208x54 xc:none -font "$serif" -fill '#7a1020' -pointsize 34 -gravity center \
  -annotate +0-2 'ZiviRez' "$out/logo.png"

button() { # file-stem words...
  local stem="$1"; shift
  local text="$*"
  convert -size 95x56 gradient:'#a01a2a'-'#5a0812' \
    -stroke '#f0d0d0' -strokewidth 1 -fill none -draw "roundrectangle 1,1 93,54 6,6" +stroke \
    -font "$font" -fill white -pointsize 11 -gravity center -annotate +0+0 "$text" \
    -quality 92 "$out/bu $stem.jpg"
  convert -size 95x56 gradient:'#4a0610'-'#8a1424' \
    -stroke '#300008' -strokewidth 2 -fill none -draw "roundrectangle 1,1 93,54 6,6" +stroke \
    -font "$font" -fill '#f4e4e4' -pointsize 11 -gravity center -annotate +1+1 "$text" \
    -quality 92 "$out/bd $stem.jpg"
}
button dataentry 'Data\nEntry'
button workshopideas 'Workshop\nIdeas'
button reports 'Reports'
button introhand 'Introductory\nHandouts'
button otherhand 'Other\nHandouts'
button trainertip 'Trainer\nTips'

# About box logo, 248x114.
convert -size 248x114 xc:'#c0c0c0' -stroke '#000080' -strokewidth 3 -fill '#e8e8f4' \
  -draw "roundrectangle 6,6 241,107 12,12" +stroke -font DejaVu-Serif-Bold -fill '#000080' -pointsize 46 \
  -gravity center -annotate +0-12 'VMA' -font DejaVu-Sans -fill '#800000' -pointsize 13 -gravity center \
  -annotate +0+30 'Velsmark Associates' "$out/vma-logo.png"
# The Edit/Save button's two pictures, 32x32 icons: a pencil and a disk.
convert -size 32x32 xc:none \
  -stroke '#3a2a10' -strokewidth 1 -fill '#f2c230' -draw "polygon 6,22 22,6 26,10 10,26" \
  -fill '#e8a0a0' -draw "polygon 22,6 24,4 28,8 26,10" \
  -fill '#f0dcb0' -draw "polygon 6,22 10,26 4,28" \
  -fill '#202020' -draw "polygon 4,28 5,25 7,27" \
  "$out/pencil09.ico"
convert -size 32x32 xc:none \
  -stroke '#10203a' -strokewidth 1 -fill '#2f4f8f' -draw "polygon 4,4 25,4 28,7 28,28 4,28" \
  -fill '#e8ecf4' -draw "rectangle 9,5 23,13" \
  -fill '#2f4f8f' -draw "rectangle 19,6 21,12" \
  -fill '#d0d4dc' -draw "rectangle 8,18 24,27" \
  "$out/disk06.ico"
# The print dialog's main button: a printer (print1.bmp, 32x32) and a note
# page (note12.ico, 32x32).
convert -size 32x32 xc:'#c0c0c0' \
  -stroke '#303030' -strokewidth 1 -fill '#ffffff' -draw "rectangle 9,3 23,13" \
  -fill '#8a8a8a' -draw "roundrectangle 3,12 29,24 2,2" \
  -fill '#ffffff' -draw "rectangle 8,20 24,29" \
  -stroke '#606060' -draw "line 11,23 21,23" -draw "line 11,26 19,26" \
  -stroke none -fill '#30c030' -draw "rectangle 24,15 26,16" \
  -type TrueColor BMP3:"$out/print1.bmp"
convert -size 32x32 xc:none \
  -stroke '#404040' -strokewidth 1 -fill '#fff8c0' -draw "polygon 6,3 21,3 27,9 27,29 6,29" \
  -fill '#e0d890' -draw "polygon 21,3 21,9 27,9" \
  -stroke '#6060a0' -draw "line 9,13 24,13" -draw "line 9,17 24,17" -draw "line 9,21 24,21" -draw "line 9,25 19,25" \
  "$out/note12.ico"
