#!/usr/bin/env python3
"""Writes the image list's and the task panel's SVG pictures into this folder:
the Clear and Clear All button families, the strip's selection frame, its
waiting picture and PDF badge, the task panel's 8-row title strip and group
rows (normal, hovered, pressed, dimmed, then the same four open), the
sub-task button family, the task icons and the file-browser tab buttons.
Run it again after changing a drawing."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, width, height, body):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg)


# Button looks: fill, edge, glyph.
LOOKS = {
    "": ("#F4F6F9", "#9AA5B8", "#44516A"),
    "_Hilited": ("#E3F1FB", "#5F9FD0", "#1E6FB0"),
    "_Pushed": ("#C9DDF0", "#3F77A8", "#163F66"),
    "_Dimmed": ("#F4F5F7", "#D3D7DE", "#B3B9C4"),
}


def button_family(name, width, height, glyph):
    for suffix, (fill, edge, ink) in LOOKS.items():
        body = (f'<rect x="0.5" y="0.5" width="{width - 1}" height="{height - 1}" rx="3" '
                f'fill="{fill}" stroke="{edge}"/>\n' + glyph(ink))
        write(name + suffix, width, height, body)


def cross(ink, cx, cy, r=3.5):
    return (f'<path d="M{cx - r} {cy - r}L{cx + r} {cy + r}M{cx + r} {cy - r}L{cx - r} {cy + r}" '
            f'stroke="{ink}" stroke-width="1.6" stroke-linecap="round"/>\n')


button_family("ClearButton2", 27, 18, lambda ink: cross(ink, 13.5, 9))
button_family("ClearAllButton2", 27, 18, lambda ink: cross(ink, 10, 9) + cross(ink, 17, 9))
button_family("TargetButton", 60, 22, lambda ink: "")
button_family("FileBrowserTabButton", 60, 22, lambda ink: "")

for piece in ("Left", "Middle", "Right"):
    write("FileBrowserTab_" + piece, 4, 24, '<rect width="4" height="24" fill="#DCE2EC"/>\n')

write("SelectFrame_ListView", 90, 90,
      '<rect x="1.5" y="1.5" width="87" height="87" rx="4" fill="none" stroke="#3D8EE0" stroke-width="3"/>\n')
write("prepare2", 32, 32,
      '<circle cx="16" cy="16" r="12" fill="none" stroke="#FFFFFF" stroke-width="2.5" stroke-dasharray="6 4"/>\n')
# 8 rows: normal, hovered, pressed, dimmed, then the same open.
ROW_LOOKS = [("#6F7785", "#8A92A0"), ("#7C8AA3", "#9AA8C2"), ("#59616E", "#6F7785"), ("#A7ACB4", "#B9BDC4")]


def packed(name, width, row_height, draw_row):
    body = ""
    for i in range(8):
        top, bottom = ROW_LOOKS[i % 4]
        body += draw_row(i * row_height, top, bottom, i >= 4)
    write(name, width, 8 * row_height, body)


def title_row(y, top, bottom, opened):
    arrow = "M56 %d l8 0 l-4 5z" % (y + 6) if opened else "M58 %d l5 4 l-5 4z" % (y + 4)
    return (f'<rect x="0" y="{y}" width="120" height="17" fill="{top}"/>\n'
            f'<rect x="0" y="{y + 16}" width="120" height="1" fill="{bottom}"/>\n'
            f'<path d="{arrow}" fill="#FFFFFF"/>\n')


packed("TaskAreaTitle", 120, 17, title_row)

GROUP_LOOKS = [("#FFFFFF", "#C7CEDA"), ("#EEF5FC", "#8DB3DC"), ("#DDE8F4", "#5F87B5"), ("#F6F7F9", "#DADDE3")]
TASK_GLYPHS = {
    "TaskSave": "M15 7v11 M11 14l4 4 4-4 M8 19v4h14v-4",
    "TaskPrint": "M10 6h10v6H10z M6 12h18v8H6z M10 17h10v7H10z",
    "TaskSend": "M6 9h18v13H6z M6 9l9 7 9-7",
    "TaskEdit": "M9 21l2-6 9-9 4 4-9 9z M11 15l4 4",
}

for name, glyph in TASK_GLYPHS.items():
    def group_row(y, _top, _bottom, opened, glyph=glyph):
        fill, edge = GROUP_LOOKS[(y // 30) % 4]
        arrow = "M188 %d l8 0 l-4 5z" % (y + 13) if opened else "M190 %d l5 4 l-5 4z" % (y + 11)
        return (f'<rect x="0.5" y="{y + 0.5}" width="199" height="29" rx="4" fill="{fill}" stroke="{edge}"/>\n'
                f'<g transform="translate(3 {y})"><path d="{glyph}" fill="none" stroke="#425372" '
                f'stroke-width="1.6" stroke-linejoin="round"/></g>\n'
                f'<path d="{arrow}" fill="#425372"/>\n')
    packed(name, 200, 30, group_row)
    for state, ink in (("-Off", "#56647E"), ("-On", "#2F7CC4")):
        write(name + state, 30, 30, f'<path d="{glyph}" fill="none" stroke="{ink}" stroke-width="1.6"/>\n')
