#!/usr/bin/env python3
"""Writes the kit's SVG pictures into this folder: menu-button families
(X-Off, X-On, X-Hilite, X-Inactive and the 5-frame hover strip X-Anim), the
16-frame strips of the main-menu mode buttons, the image-button backgrounds
and the framed tab view's pieces. Run it again after changing a drawing."""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, width, height, body):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(svg)


# Glyphs on a 64 x 64 grid, drawn with the stroke colour `c`.
def stroke(c, d, w=3):
    return (f'<path d="{d}" fill="none" stroke="{c}" stroke-width="{w}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


GLYPHS = {
    "Platen": lambda c: stroke(c, "M14 30h36v14H14z M14 26l30-8 M20 38h16"),
    "ADF": lambda c: stroke(c, "M18 16h22v26H18z M24 12h22v26 M14 48h36 M32 42v10 M28 48l4 4 4-4"),
    "Film": lambda c: stroke(c, "M16 14h32v36H16z M22 14v36 M42 14v36 M16 24h6 M16 34h6 M16 44h6 M42 24h6 M42 34h6 M42 44h6"),
    "Film2": lambda c: stroke(c, "M14 20h36v24H14z M14 26h36 M14 38h36 M20 20v6 M28 20v6 M36 20v6 M44 20v6 M20 38v6 M28 38v6 M36 38v6 M44 38v6"),
    "Card": lambda c: stroke(c, "M20 12h18l8 8v32H20z M26 18v6 M31 18v6 M36 18v6"),
    "Driver": lambda c: stroke(c, "M14 36h36v12H14z M18 30l28-6 M22 16v10 M32 14v8 M42 16v8 M19 21h6 M29 17h6 M39 20h6"),
    "MyBox": lambda c: stroke(c, "M14 26l18-8 18 8v20l-18 8-18-8z M14 26l18 8 18-8 M32 34v20"),
    "Folder": lambda c: stroke(c, "M12 20h14l4 5h22v23H12z M12 30h40"),
    "History": lambda c: stroke(c, "M32 14a18 18 0 1 1-0.1 0 M32 22v10l7 5"),
    "Save": lambda c: stroke(c, "M32 12v24 M24 28l8 8 8-8 M14 38v10h36V38"),
    "PDF": lambda c: stroke(c, "M20 12h18l8 8v32H20z M38 12v8h8 M25 30h14 M25 37h14 M25 44h9"),
    "Mail": lambda c: stroke(c, "M12 20h40v26H12z M12 20l20 15 20-15"),
    "OCR": lambda c: stroke(c, "M20 12h18l8 8v32H20z M38 12v8h8 M26 30h14 M33 30v15"),
    "Favorite": lambda c: stroke(c, "M32 12l6 13 14 2-10 10 3 14-13-7-13 7 3-14-10-10 14-2z"),
    "User": lambda c: stroke(c, "M32 14a8 8 0 1 1-0.1 0 M16 50c2-10 8-15 16-15s14 5 16 15"),
    "Copy": lambda c: stroke(c, "M16 18h20v26H16z M26 26h20v26H26z"),
    "Photo1": lambda c: stroke(c, "M12 16h40v32H12z M16 44l10-12 8 8 6-6 8 10 M40 24a3 3 0 1 1-0.1 0"),
    "Photo2": lambda c: stroke(c, "M18 20h34v28H18z M12 14h34 M12 14v28 M22 44l8-10 7 7 5-5 6 8"),
    "Print": lambda c: stroke(c, "M20 12h24v12H20z M12 24h40v18H12z M20 36h24v16H20z M25 42h14 M25 47h10"),
}

# Family states: tile fill, tile edge, glyph colour.
STATES = {
    "Off": ("#EEF1F6", "#C9D0DC", "#56647E"),
    "On": ("#2F7CC4", "#236099", "#FFFFFF"),
    "Hilite": ("#DDF0FA", "#7CC6E8", "#1E84C2"),
    "Inactive": ("#F4F5F7", "#DCDFE4", "#A8AFBB"),
}


def tile(fill, edge, glyph_svg, scale=1.0, y=0):
    inset = 4 + (1 - scale) * 28
    size = 64 - 2 * inset
    return (f'<g transform="translate(0 {y})">'
            f'<rect x="{inset:.2f}" y="{inset:.2f}" width="{size:.2f}" height="{size:.2f}" rx="{12 * scale:.2f}" '
            f'fill="{fill}" stroke="{edge}" stroke-width="1.5"/>'
            f'<g transform="translate(32 32) scale({scale:.3f}) translate(-32 -32)">{glyph_svg}</g></g>\n')


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def menu_family(name, glyph):
    for state, (fill, edge, colour) in STATES.items():
        write(f"{name}-{state}", 64, 64, tile(fill, edge, glyph(colour)))
    frames = []
    off, hilite = STATES["Off"], STATES["Hilite"]
    for k in range(5):
        t = k / 4
        frames.append(tile(mix(off[0], hilite[0], t), mix(off[1], hilite[1], t), glyph(mix(off[2], hilite[2], t)),
                           scale=1.0 + 0.06 * math.sin(math.pi * t), y=64 * k))
    write(f"{name}-Anim", 64, 64 * 5, "".join(frames))


MODE_STRIPS = {
    "Anim-Scan": ("#2F7CC4", GLYPHS["Platen"]),
    "Anim-Browse": ("#2FA37A", GLYPHS["Photo1"]),
    "Anim-OneClick": ("#D9822B", GLYPHS["Favorite"]),
}


def mode_strip(name, colour, glyph):
    width, height, frames = 150, 110, 16
    parts = []
    for k in range(frames):
        t = k / (frames - 1)
        radius = 38 + 10 * t
        fill = mix("#E4E8EF", colour, t)
        ink = mix("#6A7690", "#FFFFFF", t)
        y = height * k
        parts.append(f'<g transform="translate(0 {y})">'
                     f'<circle cx="75" cy="55" r="{radius:.2f}" fill="{fill}" stroke="{mix("#C3CAD6", colour, t)}" '
                     f'stroke-width="2"/>'
                     f'<g transform="translate(75 55) scale({1.0 + 0.25 * t:.3f}) translate(-32 -32)">{glyph(ink)}</g>'
                     f'</g>\n')
    write(name, width, height * frames, "".join(parts))


def push_button():
    looks = {
        "": ("#FBFCFD", "#E3E7EE", "#AEB6C4"),
        "_Hilited": ("#F2F9FD", "#D3ECF8", "#6FB8DC"),
        "_Pushed": ("#CFE3F4", "#E6F0FA", "#4A86BE"),
        "_Dimmed": ("#F5F6F8", "#F5F6F8", "#D3D7DE"),
    }
    for suffix, (top, bottom, edge) in looks.items():
        body = (f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
                f'<rect x="0.75" y="0.75" width="28.5" height="22.5" rx="5" fill="url(#g)" stroke="{edge}" '
                f'stroke-width="1.5"/>\n')
        write("PushButton" + suffix, 30, 24, body)


def solid(name, width, height, colour, extra=""):
    write(name, width, height, f'<rect width="{width}" height="{height}" fill="{colour}"/>{extra}\n')


def backgrounds():
    solid("BackGround_Center_Middle", 8, 8, "#F6F7F9")
    solid("BackGround_Center_Left", 2, 8, "#F6F7F9", '<rect width="1" height="8" fill="#C9CED6"/>')
    solid("BackGround_Center_Right", 2, 8, "#F6F7F9", '<rect x="1" width="1" height="8" fill="#C9CED6"/>')
    solid("BackGround_Under_Middle", 8, 6, "#E6E9EE", '<rect width="8" height="1" fill="#D2D7DF"/>'
          '<rect y="5" width="8" height="1" fill="#C9CED6"/>')
    solid("BackGround_Under_Left", 6, 6, "#E6E9EE", '<rect width="1" height="6" fill="#C9CED6"/>'
          '<rect y="5" width="6" height="1" fill="#C9CED6"/>')
    solid("BackGround_Under_Right", 6, 6, "#E6E9EE", '<rect x="5" width="1" height="6" fill="#C9CED6"/>'
          '<rect y="5" width="6" height="1" fill="#C9CED6"/>')
    for kind, (top, bottom) in {"PicBT": ("#EAF5EF", "#CFE7DA"), "ScanBT": ("#E8F0FA", "#CADCF1")}.items():
        grad = (f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
                f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>')
        write(f"SubLauncher{kind}_Left", 10, 28,
              grad + '<rect x="0.5" y="0.5" width="19" height="27" rx="5" fill="url(#g)" stroke="#AEB8C6"/>\n')
        write(f"SubLauncher{kind}_Middle", 8, 28,
              grad + '<rect width="8" height="28" fill="url(#g)"/><rect y="0" width="8" height="1" fill="#AEB8C6"/>'
              '<rect y="27" width="8" height="1" fill="#AEB8C6"/>\n')
        write(f"SubLauncher{kind}_Right", 10, 28,
              grad + '<rect x="-9.5" y="0.5" width="19" height="27" rx="5" fill="url(#g)" stroke="#AEB8C6"/>\n')
    for name, colour in {"Green": "#BFE3C8", "Yellow": "#F6E7A8", "Red": "#F3C0B8", "Gray": "#DADDE2"}.items():
        write(f"Pattern-{name}", 16, 16, f'<rect width="16" height="16" fill="{colour}"/>'
              f'<path d="M-4 4l8-8 M0 16L16 0 M12 20l8-8" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="3"/>\n')
    grad = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FDFDFE"/>'
            '<stop offset="1" stop-color="#E2E6EC"/></linearGradient></defs>')
    write("MainLauncherBG_TB_Left", 12, 100,
          grad + '<rect x="0.5" y="0.5" width="23" height="99" rx="8" fill="url(#g)" stroke="#BCC3CE"/>\n')
    write("MainLauncherBG_TB_Center", 8, 100,
          grad + '<rect width="8" height="100" fill="url(#g)"/><rect width="8" height="1" fill="#BCC3CE"/>'
          '<rect y="99" width="8" height="1" fill="#BCC3CE"/>\n')
    write("MainLauncherBG_TB_Right", 12, 100,
          grad + '<rect x="-11.5" y="0.5" width="23" height="99" rx="8" fill="url(#g)" stroke="#BCC3CE"/>\n')


if __name__ == "__main__":
    for family, glyph in GLYPHS.items():
        menu_family(family, glyph)
    for strip, (colour, glyph) in MODE_STRIPS.items():
        mode_strip(strip, colour, glyph)
    push_button()
    backgrounds()
