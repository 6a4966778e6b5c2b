#!/usr/bin/python3
"""Build data/font/mogag.ttc, the game's only font.

It is a subset of Noto Sans CJK JP Regular (Debian package fonts-noto-cjk)
holding just the characters listed in tools/font_chars.txt, renamed to
"MogaExGothic" so that no reserved font name is used by the modified font.
It is saved as a one-face TrueType collection because the game opens
"the first *.ttc in data/font".

Run from anywhere:  /usr/bin/python3 tools/make_font.py
Needs: apt-get install python3-fonttools fonts-noto-cjk
Running it twice gives byte-identical output (fixed timestamps, no randomness).
"""

import gzip
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, newTable

SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SOURCE_FACE = "Noto Sans CJK JP"  # not the Mono face, not the other regions

FAMILY = "MogaExGothic"
STYLE = "Regular"
FULL_NAME = FAMILY + " " + STYLE
PS_NAME = FAMILY + "-" + STYLE

# 2022-01-27 00:00:00 UTC (the date of the Debian upstream release we build from),
# as seconds since 1904-01-01, the epoch of the OpenType head table.
FIXED_TIMESTAMP = 3726086400

DEBIAN_DOC = "/usr/share/doc/fonts-noto-cjk"
# The copyright line of the upstream release (its LICENSE file and name ID 0);
# Debian's copyright file still carries an older line, which we repeat too.
UPSTREAM_COPYRIGHT = ("Copyright 2014-2021 Adobe (http://www.adobe.com/), "
                      "with Reserved Font Name 'Source'.")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHARS_FILE = os.path.join(ROOT, "tools", "font_chars.txt")
FONT_DIR = os.path.join(ROOT, "data", "font")
OUTPUT = os.path.join(FONT_DIR, "mogag.ttc")
LICENSE_OUT = os.path.join(FONT_DIR, "LICENSE-font.txt")
NOTICE_OUT = os.path.join(FONT_DIR, "NOTICE")


def read_code_points(path):
    """Parse font_chars.txt: comments, U+XXXX..U+YYYY ranges and literal text lines."""
    points = set()
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if line.startswith("U+"):
                first, _, last = line.partition("..")
                lo = int(first[2:], 16)
                hi = int(last[2:], 16) if last else lo
                points.update(range(lo, hi + 1))
            else:
                points.update(ord(c) for c in line)
    return sorted(points)


def load_source_face():
    """Return the Noto Sans CJK JP face from Debian's collection."""
    collection = TTCollection(SOURCE)
    for font in collection.fonts:
        if font["name"].getDebugName(1) == SOURCE_FACE:
            return font
    sys.exit("make_font: face %r not found in %s" % (SOURCE_FACE, SOURCE))


def check_coverage(font, points):
    cmap = font.getBestCmap()
    missing = [p for p in points if p not in cmap]
    if missing:
        sys.exit("make_font: source lacks " + " ".join("U+%04X" % p for p in missing))


def subset_font(font, points):
    options = subset.Options()
    options.name_IDs = ["*"]          # keep them all; rename_font() rewrites the set
    options.name_languages = ["*"]
    options.notdef_outline = True     # a visible box if the game ever asks for a missing char
    options.layout_features = ["*"]   # keep kerning and proportional forms for what is left
    options.hinting = True
    options.desubroutinize = True     # smaller after subsetting, and simpler CFF
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=points)
    subsetter.subset(font)


def rename_font(font, source_version):
    """Replace the name table so that only the new family name is used.

    Copyright, designer, manufacturer and licence records are kept as OFL asks;
    records that still carry the original family name are rewritten or dropped.
    """
    old = font["name"]
    keep = {0, 8, 9, 12, 13, 14}
    kept = {r.nameID: r.toUnicode() for r in old.names
            if r.nameID in keep and (r.platformID, r.platEncID, r.langID) == (3, 1, 0x409)}
    records = dict(kept)
    records.update({
        1: FAMILY,
        2: STYLE,
        3: "%s;%s;%s" % (source_version, "PRAVONEL", PS_NAME),
        4: FULL_NAME,
        5: "Version %s; subset for Pravonel" % source_version,
        6: PS_NAME,
        10: "Subset of a CJK sans-serif font made for the game Pravonel "
            "by tools/make_font.py. See NOTICE.",
        16: FAMILY,
        17: STYLE,
    })
    table = newTable("name")
    table.names = []
    for name_id in sorted(records):
        table.setName(records[name_id], name_id, 3, 1, 0x409)
    font["name"] = table

    cff = font["CFF "].cff
    cff.fontNames = [PS_NAME]
    top = cff.topDictIndex[0]
    top.FullName = FULL_NAME
    top.FamilyName = FAMILY
    if hasattr(top, "Notice"):
        # keep the copyright sentence, drop the trademark sentence about the old name
        sentences = [x.strip() for x in top.Notice.split(". ") if x.strip()]
        top.Notice = ". ".join(x.rstrip(".") for x in sentences
                               if "Noto" not in x and "Source" not in x) + "."
    for fd in getattr(top, "FDArray", []) or []:
        # sub-font names look like "<PostScript name>-Kana"; keep the suffix
        name = getattr(fd, "FontName", None)
        if name:
            fd.FontName = PS_NAME + "-" + name.rsplit("-", 1)[-1]


def set_vendor(font):
    # the subset is no longer the original vendor's build
    font["OS/2"].achVendID = "NONE"


def fix_timestamps(font):
    font["head"].created = FIXED_TIMESTAMP
    font["head"].modified = FIXED_TIMESTAMP


def source_version_of(font):
    """'2.004' from 'Version 2.004;hotconv ...'."""
    text = font["name"].getDebugName(5) or "Version 0"
    return text.split(";")[0].replace("Version", "").strip()


def debian_package_version():
    """The version in the first line of Debian's changelog, e.g. 1:20220127+repack1-1."""
    with gzip.open(os.path.join(DEBIAN_DOC, "changelog.Debian.gz"), "rt", encoding="utf-8") as f:
        first = f.readline()
    return first[first.index("(") + 1:first.index(")")]


def debian_ofl_text():
    """The SIL OFL 1.1 text and the copyright line as Debian ships them.

    Debian's copyright file is in machine-readable format: the licence is the
    "License: SIL-1.1" stanza, indented by one space, with "." for blank lines.
    """
    copyright_line = None
    license_lines = []
    in_license = False
    with open(os.path.join(DEBIAN_DOC, "copyright"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if line.startswith("Files: *") and copyright_line is None:
            copyright_line = lines[i + 1].partition(":")[2].strip()
        # the stand-alone stanza, not the "License:" field of the Files stanza
        if line == "License: SIL-1.1" and lines[i + 1].startswith(" "):
            in_license = True
            continue
        if in_license:
            if not line.startswith(" "):
                break
            body = line[1:]
            license_lines.append("" if body == "." else body)
    if not license_lines:
        sys.exit("make_font: OFL text not found in Debian's copyright file")
    return copyright_line, "\n".join(license_lines).strip("\n") + "\n"


def write_license(path):
    debian_line, ofl = debian_ofl_text()
    text = (
        "MogaExGothic (data/font/mogag.ttc) is a modified version of\n"
        "Noto Sans CJK JP Regular.\n\n"
        + UPSTREAM_COPYRIGHT + "\n"
        "Debian's copyright file for fonts-noto-cjk also lists: "
        "Copyright " + debian_line + ".\n\n"
        "This Font Software is licensed under the SIL Open Font License, Version 1.1.\n"
        "The licence text follows, as shipped by Debian in "
        + DEBIAN_DOC + "/copyright.\n\n" + ofl)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_notice(path, font_version, package_version):
    text = (
        "data/font/mogag.ttc\n"
        "===================\n\n"
        "Family \"MogaExGothic\" is a renamed subset of Noto Sans CJK JP Regular,\n"
        "font version %s, taken from the Debian 12 package fonts-noto-cjk %s\n"
        "(%s, face \"Noto Sans CJK JP\").\n\n"
        "Modified by tools/make_font.py: kept only the characters listed in\n"
        "tools/font_chars.txt, renamed the family and PostScript names (the\n"
        "Reserved Font Name is not used), dropped the trademark and vendor URL\n"
        "records, fixed the timestamps, and saved it as a one-face collection.\n\n"
        "Licensed under the SIL Open Font License 1.1; see LICENSE-font.txt.\n"
        % (font_version, package_version, SOURCE))
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    points = read_code_points(CHARS_FILE)
    font = load_source_face()
    font.recalcTimestamp = False
    check_coverage(font, points)
    version = source_version_of(font)
    subset_font(font, points)
    rename_font(font, version)
    set_vendor(font)
    fix_timestamps(font)

    out = TTCollection()
    out.fonts = [font]
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    out.save(OUTPUT)
    write_license(LICENSE_OUT)
    write_notice(NOTICE_OUT, version, debian_package_version())
    print("make_font: %s: %d characters, %d glyphs, %d bytes"
          % (os.path.relpath(OUTPUT, ROOT), len(points), len(font.getGlyphOrder()),
             os.path.getsize(OUTPUT)))


if __name__ == "__main__":
    main()
