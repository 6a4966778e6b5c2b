#!/usr/bin/python3
"""Make the game's sounds (data/sound/*.ogg) from the sources in tools/sounds/.

    /usr/bin/python3 tools/make_sounds.py
    Needs: apt-get install sox fluidsynth fluid-soundfont-gm vorbis-tools

Effects come from tools/sounds/effects.txt: each is one or more layers made
by sox's synth effect, mixed and shaped by sox. Music comes from
tools/sounds/*.score, a small text format read below: the score is written
out as a Standard MIDI File by hand (no library), played by fluidsynth with
the FluidR3 General MIDI sound font, and cut here.

Every file goes the same last steps in this script: gentle fades (for
effects and the fanfare), the peak set to PEAK_DB, 16-bit WAV written by
hand, then oggenc with a fixed serial number. sox runs with -R (fixed
random seeds, for noise) and -D (no dither); fluidsynth writes floats (its
16-bit output would be dithered) with chorus off. A second run therefore
gives byte-identical files.

Loops: a piece marked "loop" is rendered twice over and the second pass
is kept, so its start already carries the notes and reverb ringing over
from the end of the first, exactly as when the game plays it round again.
Its last LOOP_CROSSFADE_S seconds are faded into the sound that came just
before the second pass began, so the last sample leads straight into the
first one: no click, no gap, whatever small difference the reverb's slow
modulation leaves between the two passes.
"""

import array
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib
from fractions import Fraction

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIR = os.path.join(ROOT, "tools", "sounds")
OUT_DIR = os.path.join(ROOT, "data", "sound")
EFFECTS_FILE = os.path.join(SOURCE_DIR, "effects.txt")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

RATE = 44100
PEAK_DB = -3.0
EFFECT_FADE_IN_S = 0.003   # a few ms: a sound starting off zero clicks
EFFECT_FADE_OUT_S = 0.010
ONCE_FADE_OUT_S = 0.8      # the fanfare's reverb tail dies away over this
LOOP_CROSSFADE_S = 0.1
SILENCE_DB = -60.0         # an effect's tail quieter than this is cut off
EFFECT_QUALITY = "3"       # oggenc -q: effects are short, a little more care
MUSIC_QUALITY = "0"        # about 48 kbit/s mono: the four loops fit in the budget

# fluidsynth, fixed so a render never depends on a user's settings
SYNTH_GAIN = "0.4"
SYNTH_SETTINGS = (
    "synth.reverb.room-size=0.55", "synth.reverb.damp=0.3",
    "synth.reverb.width=0.8", "synth.reverb.level=0.7",
    "synth.cpu-cores=1", "synth.polyphony=256",
)

PPQ = 480                  # MIDI ticks a beat
LEGATO = Fraction(9, 10)   # a note sounds this part of its written length
DRUM_CHANNEL = 10
ACCENT, SOFT = 22, -25     # velocity change for "!" and "?"


def fail(message):
    sys.exit("make_sounds: " + message)


# ---------------------------------------------------------------------------
# Output: the last steps every sound goes through
# ---------------------------------------------------------------------------

def fade(samples, fade_in, fade_out):
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(n_in, len(samples))):
        samples[i] *= i / n_in
    for i in range(min(n_out, len(samples))):
        samples[-1 - i] *= (i / n_out) ** 2


def normalise(samples, name, peak_db):
    peak = max(max(samples), -min(samples))
    if peak <= 0:
        fail(name + " is silent")
    gain = 10 ** (peak_db / 20) / peak
    return array.array("h", (int(round(v * gain * 32767)) for v in samples))


def write_wav(path, pcm):
    data = pcm.tobytes() if sys.byteorder == "little" else _swapped(pcm)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE",
                         b"fmt ", 16, 1, 1, RATE, RATE * 2, 2, 16, b"data", len(data))
    with open(path, "wb") as f:
        f.write(header + data)


def _swapped(pcm):
    copy = array.array("h", pcm)
    copy.byteswap()
    return copy.tobytes()


def serial_number(name):
    # fixed per file, and different files never share a stream serial
    return str(zlib.crc32(name.encode()) & 0x7FFFFFFF)


def encode(name, samples, quality, workdir, peak_db=PEAK_DB):
    wav = os.path.join(workdir, name + ".wav")
    write_wav(wav, normalise(samples, name, peak_db))
    out = os.path.join(OUT_DIR, name + ".ogg")
    run(["oggenc", "-Q", "-q", quality, "-s", serial_number(name), "-o", out, wav])
    print("%-12s %6.2f s %7d bytes" % (name, len(samples) / RATE, os.path.getsize(out)))


def run(command):
    # SOX_OPTS would add a user's options to every sox command
    env = {k: v for k, v in os.environ.items() if k != "SOX_OPTS"}
    result = subprocess.run(command, capture_output=True, text=True, check=False, env=env)
    if result.returncode != 0:
        fail("%s failed: %s" % (command[0], result.stderr.strip() or result.stdout.strip()))


def read_floats(path, channels):
    """Raw native-endian 32-bit floats, mixed down to one channel."""
    with open(path, "rb") as f:
        values = array.array("f", f.read())
    if channels == 1:
        return list(values)
    left, right = values[0::2], values[1::2]
    return [(a + b) * 0.5 for a, b in zip(left, right)]


# ---------------------------------------------------------------------------
# Effects: tools/sounds/effects.txt
# ---------------------------------------------------------------------------

def strip_comment(line):
    # "#" starts a comment only at a line's start or after a space: C#6 is a note
    return re.sub(r"(^|\s)#.*", "", line)


def trim_silence(samples):
    """Drop the tail that lies below SILENCE_DB of the peak (reverb padding)."""
    peak = max(max(samples), -min(samples))
    floor = peak * 10 ** (SILENCE_DB / 20)
    end = len(samples)
    while end > 1 and abs(samples[end - 1]) < floor:
        end -= 1
    return samples[:end]


def read_effects(path):
    """[(name, [(synth args, sox effects)], post effects, peak dB)] in file order."""
    effects, current = [], None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = strip_comment(line).strip()
            if not line:
                continue
            where = "%s:%d: " % (os.path.relpath(path, ROOT), number)
            section = re.fullmatch(r"\[(\w+)\]", line)
            if section:
                current = [section.group(1), [], [], PEAK_DB]
                effects.append(current)
                continue
            word, _, rest = line.partition(" ")
            if current is None or word not in ("layer", "post", "level"):
                fail(where + "expected [name], layer, post or level")
            if word == "level":
                current[3] = float(rest)
            elif word == "layer":
                synth, _, shaping = rest.partition(":")
                current[1].append((synth.split(), shaping.split()))
            else:
                current[2].extend(rest.split())
    for name, layers, _, _ in effects:
        if not layers:
            fail("effect %s has no layer" % name)
    return effects


def make_effect(name, layers, post, peak_db, workdir):
    parts = []
    for i, (synth, shaping) in enumerate(layers):
        part = os.path.join(workdir, "%s.%d.wav" % (name, i))
        run(["sox", "-R", "-D", "-n", "-r", str(RATE), "-c", "1", "-e", "floating-point",
             "-b", "32", part, "synth"] + synth + shaping)
        parts.append(part)
    raw = os.path.join(workdir, name + ".f32")
    run(["sox", "-R", "-D"] + (["-m"] if len(parts) > 1 else []) + parts
        + ["-t", "raw", "-e", "floating-point", "-b", "32", raw] + post)
    samples = trim_silence(read_floats(raw, 1))
    fade(samples, EFFECT_FADE_IN_S, EFFECT_FADE_OUT_S)
    encode(name, samples, EFFECT_QUALITY, workdir, peak_db)


# ---------------------------------------------------------------------------
# Scores: tools/sounds/*.score
#
#   tempo 120            beats a minute (a whole number of microseconds a beat)
#   meter 4              beats a bar
#   bars 16              bars in one pass; every track fills exactly this many
#   loop yes             "yes": the file loops; "no": played once with a tail
#   tail 1.2             seconds of ringing kept after the last bar ("loop no")
#   phrase NAME: ...     notes used by name in tracks (and other phrases)
#   track NAME program P channel C [volume V] [pan P] [reverb R]
#         [velocity V] [legato L]: ...notes...
#
# Lines starting with white space continue the line before. Notes:
#   c4 (middle C), f#3, bb5, r (rest), c4+e4+g4 (a chord), drum names
#   (kick, snare, hat, ...) or MIDI note numbers; ":1/2" after a note is its
#   length in beats (kept for the notes after it until changed); "!" louder,
#   "?" softer. "|" is a bar line and must fall on a bar's start.
#   A phrase is played by its name, "NAME^-2" transposed, "NAME*4" repeated.
# ---------------------------------------------------------------------------

NOTE_BASE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
DRUMS = {
    "kick": 36, "rim": 37, "snare": 38, "clap": 39, "snare2": 40, "ftom": 41,
    "hat": 42, "ltom": 45, "phat": 44, "ohat": 46, "mtom": 47, "htom": 50,
    "crash": 49, "ride": 51, "bell": 53, "tamb": 54, "splash": 55, "cowbell": 56,
    "shaker": 70, "tri": 81, "otri": 80,
}
TRACK_DEFAULTS = {"volume": 100, "pan": 64, "reverb": 40, "velocity": 90, "legato": LEGATO}


class ScoreError(Exception):
    pass


def parse_pitch(text):
    if text in DRUMS:
        return DRUMS[text]
    if text.isdigit():
        return int(text)
    m = re.fullmatch(r"([a-g])(#|b)?(-?\d)", text)
    if not m:
        raise ScoreError("not a note: " + text)
    shift = {"#": 1, "b": -1, None: 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + NOTE_BASE[m.group(1)] + shift


def parse_length(text):
    try:
        value = Fraction(text)
    except (ValueError, ZeroDivisionError):
        raise ScoreError("not a length: " + text) from None
    if value <= 0:
        raise ScoreError("length must be positive: " + text)
    return value


class Score:
    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.tempo, self.meter, self.bars = 120, 4, 0
        self.loop, self.tail = True, 0.0
        self.phrases, self.tracks = {}, []
        for number, statement in self._statements():
            try:
                self._read(statement)
            except ScoreError as e:
                fail("%s:%d: %s" % (os.path.relpath(path, ROOT), number, e))
        if not self.tracks or self.bars <= 0:
            fail(os.path.relpath(path, ROOT) + ": needs bars and at least one track")

    def _statements(self):
        statements = []
        with open(self.path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                text = strip_comment(line).rstrip()
                if not text.strip():
                    continue
                if line[0] in " \t" and statements:
                    statements[-1][1] += " " + text.strip()
                else:
                    statements.append([number, text.strip()])
        return statements

    def _read(self, statement):
        head, colon, body = statement.partition(":")
        words = head.split()
        keyword = words[0]
        if keyword in ("tempo", "meter", "bars") and len(words) == 2 and not colon:
            setattr(self, keyword, int(words[1]))
        elif keyword == "loop" and words[1:] in (["yes"], ["no"]):
            self.loop = words[1] == "yes"
        elif keyword == "tail" and len(words) == 2:
            self.tail = float(words[1])
        elif keyword == "phrase" and len(words) == 2 and colon:
            if self._is_note(words[1]):
                raise ScoreError("a phrase may not be named like a note: " + words[1])
            self.phrases[words[1]] = self._notes(body.split(), words[1])
        elif keyword == "track" and colon and len(words) % 2 == 0:
            options = dict(TRACK_DEFAULTS)
            for key, value in zip(words[2::2], words[3::2]):
                options[key] = Fraction(value) if key == "legato" else int(value)
            for key in ("program", "channel"):
                if key not in options:
                    raise ScoreError("track %s needs a %s" % (words[1], key))
            notes = self._notes(body.split(), words[1])
            length = sum(n[1] for n in notes)
            if length != self.bars * self.meter:
                raise ScoreError("track %s lasts %s beats, not %d bars"
                                 % (words[1], length, self.bars))
            self.tracks.append((words[1], options, notes))
        else:
            raise ScoreError("cannot read: " + statement[:60])

    @staticmethod
    def _is_note(word):
        try:
            parse_pitch(word)
            return True
        except ScoreError:
            return False

    def _notes(self, tokens, where):
        """[(pitches or (), beats, velocity change)] from the tokens of a body."""
        notes, length, position = [], Fraction(1), Fraction(0)
        for token in tokens:
            if token == "|":
                if position % self.meter:
                    raise ScoreError("%s: bar line at beat %s, inside a bar" % (where, position))
                continue
            ref = re.fullmatch(r"([A-Za-z_]\w*)(\^-?\d+)?(\*\d+)?", token)
            if ref and ref.group(1) in self.phrases:
                shift = int(ref.group(2)[1:]) if ref.group(2) else 0
                times = int(ref.group(3)[1:]) if ref.group(3) else 1
                phrase = [(tuple(p + shift for p in pitches), beats, accent)
                          for pitches, beats, accent in self.phrases[ref.group(1)]]
                notes += phrase * times
                position += sum(n[1] for n in phrase) * times
                continue
            accent = 0
            while token and token[-1] in "!?":
                accent += ACCENT if token[-1] == "!" else SOFT
                token = token[:-1]
            pitch_text, _, length_text = token.partition(":")
            if length_text:
                length = parse_length(length_text)
            pitches = () if pitch_text == "r" else tuple(parse_pitch(p) for p in pitch_text.split("+"))
            notes.append((pitches, length, accent))
            position += length
        return notes

    # -- timing ------------------------------------------------------------

    def beat_samples(self):
        return Fraction(60 * RATE, self.tempo)

    def pass_samples(self):
        samples = self.beat_samples() * self.bars * self.meter
        if samples.denominator != 1:
            fail("%s: one pass is not a whole number of samples; pick another tempo" % self.name)
        return int(samples)

    # -- Standard MIDI File ---------------------------------------------------

    def midi(self, passes, extra_beats):
        micros = Fraction(60_000_000, self.tempo)
        if micros.denominator != 1:
            fail("%s: tempo %d is not a whole number of microseconds a beat" % (self.name, self.tempo))
        end = int((self.bars * self.meter * passes + extra_beats) * PPQ)
        conductor = [(0, 0, b"\xff\x51\x03" + int(micros).to_bytes(3, "big")),
                     (0, 0, bytes([0xFF, 0x58, 4, self.meter, 2, 24, 8]))]
        chunks = [_track_chunk(conductor, end)]
        for _, options, notes in self.tracks:
            chunks.append(_track_chunk(_track_events(options, notes, passes), end))
        header = struct.pack(">4sIHHH", b"MThd", 6, 1, len(chunks), PPQ)
        return header + b"".join(chunks)


def _track_events(options, notes, passes):
    """(tick, order, bytes): set-up first, then at equal ticks a note ends before one starts."""
    ch = options["channel"] - 1
    if not 0 <= ch < 16:
        raise ScoreError("channel must be 1 to 16")
    events = [(0, 0, bytes([0xC0 | ch, options["program"]])),
              (0, 0, bytes([0xB0 | ch, 7, options["volume"]])),
              (0, 0, bytes([0xB0 | ch, 10, options["pan"]])),
              (0, 0, bytes([0xB0 | ch, 91, options["reverb"]])),
              (0, 0, bytes([0xB0 | ch, 93, 0]))]
    beat = Fraction(0)
    for _ in range(passes):
        for pitches, beats, accent in notes:
            start = int(beat * PPQ)
            stop = start + max(1, int(beats * options["legato"] * PPQ))
            velocity = max(1, min(127, options["velocity"] + accent))
            for p in pitches:
                events.append((start, 2, bytes([0x90 | ch, p, velocity])))
                events.append((stop, 1, bytes([0x80 | ch, p, 0])))
            beat += beats
    return events


def _vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _track_chunk(events, end):
    data, now = bytearray(), 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        data += _vlq(tick - now) + message
        now = tick
    data += _vlq(end - now) + b"\xff\x2f\x00"
    return struct.pack(">4sI", b"MTrk", len(data)) + bytes(data)


def render(score, passes, extra_beats, workdir):
    mid = os.path.join(workdir, score.name + ".mid")
    raw = os.path.join(workdir, score.name + ".f32")
    with open(mid, "wb") as f:
        f.write(score.midi(passes, extra_beats))
    # -f /dev/null: no ~/.fluidsynth or /etc/fluidsynth.conf commands get in
    command = ["fluidsynth", "-n", "-i", "-q", "-f", "/dev/null", "-C", "0", "-R", "1",
               "-g", SYNTH_GAIN,
               "-r", str(RATE), "-T", "raw", "-O", "float", "-E", "cpu", "-F", raw]
    for setting in SYNTH_SETTINGS:
        command += ["-o", setting]
    run(command + [SOUNDFONT, mid])
    return read_floats(raw, 2)


def make_music(score, workdir):
    if score.loop:
        length = score.pass_samples()
        samples = render(score, 2, score.meter, workdir)
        if len(samples) < 2 * length:
            fail("%s: fluidsynth stopped early" % score.name)
        loop = samples[length:2 * length]
        cross = int(LOOP_CROSSFADE_S * RATE)
        for i in range(cross):
            w = (i + 0.5) / cross
            loop[length - cross + i] = (loop[length - cross + i] * (1 - w)
                                        + samples[length - cross + i] * w)
        encode(score.name, loop, MUSIC_QUALITY, workdir)
    else:
        tail = Fraction(score.tail).limit_denominator(1000) * score.tempo / 60
        samples = render(score, 1, tail, workdir)
        keep = int(score.beat_samples() * score.bars * score.meter + score.tail * RATE)
        samples = samples[:keep]
        fade(samples, EFFECT_FADE_IN_S, ONCE_FADE_OUT_S)
        encode(score.name, samples, MUSIC_QUALITY, workdir)


def main():
    if not os.path.isfile(SOUNDFONT):
        fail(SOUNDFONT + " is missing (apt-get install fluid-soundfont-gm)")
    os.makedirs(OUT_DIR, exist_ok=True)
    wanted = set(sys.argv[1:])  # names to remake; all when none given
    with tempfile.TemporaryDirectory(prefix="make_sounds.") as workdir:
        for name, layers, post, peak_db in read_effects(EFFECTS_FILE):
            if not wanted or name in wanted:
                make_effect(name, layers, post, peak_db, workdir)
        for file in sorted(os.listdir(SOURCE_DIR)):
            if file.endswith(".score"):
                score = Score(os.path.join(SOURCE_DIR, file))
                if not wanted or score.name in wanted:
                    make_music(score, workdir)


if __name__ == "__main__":
    main()
