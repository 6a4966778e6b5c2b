#!/usr/bin/python3
"""Check the game's data files: picture sizes and format, icons, the font, sounds.

    /usr/bin/python3 tools/check_data.py

Needs only python3-fonttools (PNG and Ogg headers are read by hand here, so
no image or audio library is involved); sox, if installed, decodes the
sounds for the level and loop checks. Prints one line per failed check and
a summary line "check_data: N passed, N failed"; exits 1 if anything failed.
"""

import array
import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

from fontTools.ttLib import TTCollection

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GRAPH_DIR = os.path.join(ROOT, "data", "graph")
FONT_DIR = os.path.join(ROOT, "data", "font")
ICON_DIR = os.path.join(ROOT, "data", "icons", "hicolor")
SOUND_DIR = os.path.join(ROOT, "data", "sound")
CHARS_FILE = os.path.join(ROOT, "tools", "font_chars.txt")
APP_ID = "io.github.pravonel.Pravonel"
FAMILY = "MogaExGothic"
MAX_FONT_BYTES = 1024 * 1024

# file: (width, height). The game draws each about a fixed pixel; see data/README.md.
PICTURES = {
    "player02.png": (25, 25),
    "mirror.png": (3, 49),
    "Bullet00_1.png": (7, 7),
    "Bullet00_2.png": (9, 9),
    "Bullet00_3.png": (11, 11),
    "Bullet00_4.png": (13, 13),
    "Bullet00_5.png": (15, 15),
    "Bullet01.png": (9, 9),
    "Bullet02.png": (10, 8),
    "Bullet03.png": (29, 29),
    "Bullet99.png": (9, 9),
    "enemy01.png": (400, 120),
    "enemy01b.png": (400, 120),
    "enemy01c.png": (400, 120),
    "enemy02a.png": (201, 201),
    "enemy02b.png": (201, 201),
    "enemy02c.png": (201, 201),
    "enemy03a.png": (201, 201),
    "enemy03b.png": (201, 201),
    "enemy03c.png": (201, 201),
}
# pictures whose corners lie outside the drawn shape and must be see-through
ROUND_OR_POINTED = [n for n in PICTURES if not n.startswith(("enemy01", "mirror"))]
ICON_SIZES = (48, 64, 128, 192, 256, 512)

# name: (shortest s, longest s, peak dBFS, loops). All are data/sound/NAME.ogg,
# Vorbis, mono, 44100 Hz; see data/README.md for when the game plays each.
SOUNDS = {
    "mirror": (0.1, 0.5, -3, False),
    "reflect1": (0.03, 0.5, -3, False),
    "reflect2": (0.03, 0.5, -3, False),
    "reflect3": (0.03, 0.5, -3, False),
    "reflect4": (0.03, 0.5, -3, False),
    "reflect5": (0.1, 0.5, -3, False),
    "star": (0.1, 0.6, -3, False),
    "strike": (0.1, 0.5, -3, False),
    "defeat": (0.3, 1.0, -3, False),
    "defeat_last": (1.0, 2.5, -3, False),
    "fire": (0.02, 0.2, -12, False),
    "hit": (0.1, 0.5, -3, False),
    "hover": (0.01, 0.1, -10, False),
    "press": (0.03, 0.3, -3, False),
    "pause": (0.1, 0.5, -6, False),
    "resume": (0.1, 0.5, -6, False),
    "clear": (2.0, 4.0, -3, False),
    "title": (30, 60, -3, True),
    "stage1": (30, 60, -3, True),
    "stage2": (30, 60, -3, True),
    "stage3": (30, 60, -3, True),
}
SOUND_RATE = 44100
PEAK_TOLERANCE_DB = 1.5      # Vorbis moves peaks a little from where they were set
EDGE_DB = -30.0              # an effect starts and ends below this: faded, no click
                             # (Vorbis leaves a little noise on a faded first sample)
LOOP_EDGE_S = 0.1            # a loop's first and last tenth of a second ...
LOOP_SILENCE_DB = -40.0      # ... are louder than this: no gap at the seam
SEAM_STEPS = 3               # the jump from last to first sample, in mean steps nearby
MAX_SOUND_BYTES = 1200 * 1024


class Checker:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL: " + what)
        return ok


def read_png(path):
    """(width, height, colour type, bit depth, rows of RGBA bytes or None)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        payload = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", payload)
        elif kind == b"IDAT":
            idat += payload
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if colour != 6 or depth != 8 or interlace != 0:
        return width, height, colour, depth, None
    return width, height, colour, depth, _unfilter(zlib.decompress(idat), width, height, 4)


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        prev = line
    return rows


def check_png(ck, path, size, clear_corners):
    name = os.path.relpath(path, ROOT)
    if not ck.check(os.path.isfile(path), name + " exists"):
        return
    width, height, colour, depth, rows = read_png(path)
    ck.check((width, height) == size, "%s is %dx%d, expected %dx%d" % (name, width, height, *size))
    ck.check(colour == 6 and depth == 8, "%s is 8-bit RGBA (colour type %d, depth %d)"
             % (name, colour, depth))
    if rows is None:
        return
    alphas = [row[x * 4 + 3] for row in rows for x in range(width)]
    ck.check(max(alphas) == 255, name + " has opaque pixels")
    if clear_corners:
        corners = (rows[0][3], rows[0][-1], rows[-1][3], rows[-1][-1])
        # a faint anti-aliased fringe is fine; a filled box is not
        ck.check(max(corners) <= 16, name + " has see-through corners %r" % (corners,))


def check_pictures(ck):
    present = sorted(f for f in os.listdir(GRAPH_DIR) if f.endswith(".png"))
    ck.check(present == sorted(PICTURES), "data/graph holds exactly the 20 pictures: %r" % present)
    for name, size in PICTURES.items():
        check_png(ck, os.path.join(GRAPH_DIR, name), size, name in ROUND_OR_POINTED)


def check_icons(ck):
    for n in ICON_SIZES:
        path = os.path.join(ICON_DIR, "%dx%d" % (n, n), "apps", APP_ID + ".png")
        check_png(ck, path, (n, n), True)


def needed_code_points():
    sys.dont_write_bytecode = True  # leave no __pycache__ in tools/
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from make_font import read_code_points  # one parser for the list, shared with the builder
    return read_code_points(CHARS_FILE)


def check_font(ck):
    fonts = sorted(f for f in os.listdir(FONT_DIR) if f.lower().endswith(".ttc"))
    if not ck.check(fonts == ["mogag.ttc"], "data/font holds exactly one *.ttc: %r" % fonts):
        return
    for extra in ("LICENSE-font.txt", "NOTICE"):
        ck.check(os.path.isfile(os.path.join(FONT_DIR, extra)), "data/font/%s exists" % extra)
    path = os.path.join(FONT_DIR, "mogag.ttc")
    ck.check(os.path.getsize(path) < MAX_FONT_BYTES, "font is under 1 MiB")
    collection = TTCollection(path)
    ck.check(len(collection.fonts) == 1, "font collection has one face")
    font = collection.fonts[0]
    names = font["name"]
    for name_id in (1, 16):
        ck.check(names.getDebugName(name_id) == FAMILY, "name ID %d is %s" % (name_id, FAMILY))
    ck.check(names.getDebugName(6) == FAMILY + "-Regular", "PostScript name")
    for record in names.names:
        text = record.toUnicode()
        ck.check("Noto" not in text and "Source " not in text,
                 "name ID %d uses no reserved or original family name" % record.nameID)
    cmap = font.getBestCmap()
    missing = [p for p in needed_code_points() if p not in cmap]
    ck.check(not missing, "font lacks " + " ".join("U+%04X" % p for p in missing))
    check_fontconfig(ck, path)


def check_fontconfig(ck, path):
    """What FreeType (through fontconfig, as SDL_ttf would see it) makes of face 0."""
    if not shutil.which("fc-scan"):
        print("note: fc-scan not found (apt-get install fontconfig); skipped")
        return
    out = subprocess.run(["fc-scan", "--format", "%{index}|%{family}\n", path],
                         capture_output=True, text=True, check=False).stdout.split()
    ck.check(out == ["0|" + FAMILY], "fc-scan sees face 0 as family %s: %r" % (FAMILY, out))


def read_vorbis_header(path):
    """(channels, rate, samples) from the Ogg pages of a Vorbis file, or None."""
    with open(path, "rb") as f:
        data = f.read()
    pos, first, granule = 0, None, 0
    while pos + 27 <= len(data) and data[pos:pos + 4] == b"OggS":
        segments = data[pos + 26]
        lacing = data[pos + 27:pos + 27 + segments]
        body = pos + 27 + segments
        if first is None:
            first = data[body:body + 30]
        granule = struct.unpack("<q", data[pos + 6:pos + 14])[0]
        pos = body + sum(lacing)
    if pos != len(data) or first is None or first[:7] != b"\x01vorbis":
        return None
    channels, rate = struct.unpack("<BI", first[11:16])
    return channels, rate, granule


def decode(path):
    """16-bit mono samples through sox, or None when sox is missing."""
    if not shutil.which("sox"):
        return None
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1",
                          "-L", "-"], capture_output=True, check=False).stdout
    samples = array.array("h", raw)
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def dbfs(value):
    return 20 * math.log10(max(value, 1e-3) / 32768)


def rms(samples):
    return math.sqrt(sum(v * v for v in samples) / max(1, len(samples)))


def mean_step(samples):
    return sum(abs(b - a) for a, b in zip(samples, samples[1:])) / max(1, len(samples) - 1)


def check_loop(ck, name, samples):
    edge = int(LOOP_EDGE_S * SOUND_RATE)
    for part, piece in (("start", samples[:edge]), ("end", samples[-edge:])):
        ck.check(dbfs(rms(piece)) > LOOP_SILENCE_DB,
                 "%s: no silence at its %s (%.1f dBFS)" % (name, part, dbfs(rms(piece))))
    near = int(0.01 * SOUND_RATE)
    usual = max(mean_step(samples[:near]), mean_step(samples[-near:]), 1.0)
    seam = abs(samples[0] - samples[-1])
    ck.check(seam <= SEAM_STEPS * usual, "%s: the end joins the start (jump %d, usual step %.0f)"
             % (name, seam, usual))


def check_sound(ck, name, shortest, longest, peak_db, loops):
    path = os.path.join(SOUND_DIR, name + ".ogg")
    if not ck.check(os.path.isfile(path), "data/sound/%s.ogg exists" % name):
        return
    header = read_vorbis_header(path)
    if not ck.check(header is not None, name + ".ogg is Ogg Vorbis"):
        return
    channels, rate, length = header
    ck.check((channels, rate) == (1, SOUND_RATE), "%s: mono %d Hz, not %d channels %d Hz"
             % (name, SOUND_RATE, channels, rate))
    seconds = length / rate
    ck.check(shortest <= seconds <= longest, "%s lasts %.2f s, expected %g to %g s"
             % (name, seconds, shortest, longest))
    samples = decode(path)
    if samples is None:
        return
    ck.check(len(samples) == length, "%s decodes to its stated length" % name)
    peak = dbfs(max(max(samples), -min(samples)))
    ck.check(abs(peak - peak_db) <= PEAK_TOLERANCE_DB, "%s peaks at %.1f dBFS, expected %g"
             % (name, peak, peak_db))
    if loops:
        check_loop(ck, name, samples)
    else:
        for part, sample in (("starts", samples[0]), ("ends", samples[-1])):
            ck.check(dbfs(abs(sample)) < EDGE_DB, "%s %s near zero (%d)" % (name, part, sample))


def check_sounds(ck):
    present = sorted(f for f in os.listdir(SOUND_DIR)) if os.path.isdir(SOUND_DIR) else []
    expected = sorted(n + ".ogg" for n in SOUNDS)
    ck.check(present == expected, "data/sound holds exactly the %d sounds: %r"
             % (len(SOUNDS), sorted(set(present) ^ set(expected))))
    if not shutil.which("sox"):
        print("note: sox not found (apt-get install sox); sound levels and loops not checked")
    for name, (shortest, longest, peak_db, loops) in SOUNDS.items():
        check_sound(ck, name, shortest, longest, peak_db, loops)
    total = sum(os.path.getsize(os.path.join(SOUND_DIR, f)) for f in present)
    ck.check(total <= MAX_SOUND_BYTES, "sounds take %d KiB, at most %d"
             % (total // 1024, MAX_SOUND_BYTES // 1024))


def main():
    ck = Checker()
    check_pictures(ck)
    check_icons(ck)
    check_font(ck)
    check_sounds(ck)
    print("check_data: %d passed, %d failed" % (ck.passed, ck.failed))
    sys.exit(1 if ck.failed else 0)


if __name__ == "__main__":
    main()
