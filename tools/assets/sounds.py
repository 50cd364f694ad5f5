"""Music, effects and voices: notes synthesised with sox, voices spoken by Festival's HTS
voice (a young, warm female voice, see festival_voice.py), everything encoded by lame as small
mono MP3 files.

Every sox call runs in repeatable mode (-R) without dither, Festival is deterministic, and
lame writes no ID3 tag and no replay-gain analysis, so two builds give the same bytes.
"""

import atexit
import itertools
import os
import re
import shutil
import subprocess
import tempfile
import wave

import bake
import festival_voice
import loudness

RATE = 22050
_tmp = tempfile.mkdtemp(prefix="fawnsnd-")
atexit.register(shutil.rmtree, _tmp, True)
_n = itertools.count(1)   # next() on it is atomic: safe across the baking threads

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """'C5' -> Hz (A4 = 440)."""
    n, octave = name[:-1], int(name[-1])
    semis = NOTE[n[0]] + (1 if n[1:] == "#" else -1 if n[1:] == "b" else 0)
    midi = 12 * (octave + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def tmp(ext="wav"):
    return os.path.join(_tmp, "t%d_%d.%s" % (os.getpid(), next(_n), ext))


def sox(*args):
    subprocess.run(["sox", "-V1", "-R", "-D"] + [str(a) for a in args], check=True)


def silence(seconds):
    out = tmp()
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "trim", 0, "%.3f" % seconds)
    return out


def noise(length, color, *effects):
    """`length` seconds of sox's `color` noise ("pinknoise", "brownnoise", ...) through `effects`."""
    out = tmp()
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", "%.3f" % length, color, *effects)
    return out


def edges(wav, length, fade=0.01):
    """The sound cut to `length` seconds with short fades at both ends (a loop that clicks not)."""
    out = tmp()
    sox(wav, out, "trim", 0, "%.3f" % length, "fade", "q", fade, "%.3f" % length, fade)
    return out


def chain(segments):
    """segments: lists of sox effect words, each one generated note after the other."""
    out = tmp()
    args = ["-n", "-r", RATE, "-c", 1, "-b", 16, out]
    for i, seg in enumerate(segments):
        if i:
            args.append(":")
        args += seg
    sox(*args)
    return out


def pluck(note, dur, vol=0.8):
    return ["synth", "%.3f" % dur, "pluck", "%.2f" % freq(note), "fade", "q", "0.004", "%.3f" % dur,
            "%.3f" % (dur * 0.7), "vol", vol]


def soft(note, dur, vol=0.5, wave="sine"):
    return ["synth", "%.3f" % dur, wave, "%.2f" % freq(note), "fade", "h", "0.02", "%.3f" % dur,
            "%.3f" % (dur * 0.5), "vol", vol]


def rest(dur):
    return ["synth", "%.3f" % dur, "sine", "10", "vol", "0"]


def bell(note, length=1.0, vol=0.6):
    """A soft bell: a sine with a quieter octave, fading out."""
    f = freq(note)
    out = tmp()
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", "%.2f" % length, "sine", "%.2f" % f,
        "sine", "%.2f" % (f * 2.0), "remix", "1v0.8,2v0.25", "fade", "q", "0.003", "%.2f" % length,
        "%.2f" % (length * 0.9), "vol", vol)
    return out


def mix(parts, out=None):
    """parts: [(file, delay seconds, volume)] mixed together."""
    out = out or tmp()
    padded = []
    for f, delay, vol in parts:
        p = tmp()
        sox("-v", vol, f, p, "pad", "%.3f" % delay, "0")
        padded.append(p)
    if len(padded) == 1:
        sox(padded[0], out)
    else:
        sox("-m", *padded, out)
    return out


def concat(files, out=None):
    out = out or tmp()
    sox(*files, out)
    return out


# ---- voices ------------------------------------------------------------------------------
# Festival's HTS voice, raised and given a wider melody inside the voice (festival_voice.py),
# then brightened, trimmed and levelled with sox. The old espeak-style arguments still work:
# `pitch` (about 75-95) moves the voice by a tenth of a semitone a step, `speed` (words a
# minute, 150 usual) scales the pace.

LINE = {"semitones": 5.7, "spread": 1.7, "rate": 0.8}       # lines: about 250 Hz, calm pace
REACTION = {"semitones": 8.5, "spread": 1.8, "rate": 0.7}   # reactions: higher, more melody
ALPHA = 0.45          # the stock all-pass constant: moving the formants made words harder to tell apart
RISE, FALL = 200, -300           # cents of a reaction's rise to its peak and fall after it
LAUGH = re.compile(r"(hee|hi|he|ha|tee|te)\1*")   # a word of one laughing syllable, repeated
HUM = re.compile(r"^(?:h?m{2,}|mm+-?h?m+)[\s.!]*$", re.I)


def _laugh(text):
    """The laughing syllables of `text` ("Tee hee!", "Hehe!"), or None if it says more."""
    syllables = []
    for word in re.findall(r"[a-z]+", text.lower()):
        m = LAUGH.fullmatch(word)
        if not m:
            return None
        syllables += [m.group(1)] * (len(word) // len(m.group(1)))
    return syllables if len(syllables) >= 2 else None


def _spoken(phones):
    """Start and end of the speech, without the pauses around it."""
    spoken = [(a, b) for name, a, b, _, _ in phones if name != "pau"]
    return spoken[0][0], spoken[-1][1]


def _factor(semitones):
    return 2.0 ** (semitones / 12.0)


def _pace(speed):
    return min(1.3, max(0.75, float(speed) / 150.0))


def _raw(text, semitones, spread, rate, lexicon=()):
    """Festival's WAV and its phones (see festival_voice.say)."""
    voice = festival_voice.voice_file(_factor(semitones), spread, ALPHA)
    out = tmp()
    phones = festival_voice.say(text, out, voice, rate, lexicon)
    if all(p[0] == "pau" for p in phones):
        raise ValueError("nothing to say in %r" % text)
    return out, phones


def _seconds(wav):
    with wave.open(wav) as w:
        return w.getnframes() / float(w.getframerate())


def _clean(raw):
    """Less boom, more presence, no hiss, cut to the voice: no silence at either end."""
    out = tmp()
    sox(raw, "-r", RATE, "-c", 1, "-b", 16, out, "gain", "-8", "highpass", 120, "bass", -4, 300,
        "equalizer", 3000, "0.9q", 6, "treble", 2, 5000, "lowpass", 8500,
        "silence", 1, 0.02, "0.5%", "reverse", "silence", 1, 0.02, "0.5%", "reverse")
    return out


def _bend(wav, shape):
    """shape: [(from, to, cents)] in seconds, in order."""
    at, words = 0.0, []
    for start, end, cents in shape:
        words.append("%.3f,%d,%.3f" % (start - at, cents, max(0.01, end - start)))
        at = start + max(0.01, end - start)
    out = tmp()
    sox(wav, out, "gain", "-4", "bend", "-f", 50, "-o", 16, *words)
    return out


def _level(wav):
    out = tmp()
    sox(wav, out, "gain", "-n", "-1", "fade", "q", "0.01", "-0", "0.03")
    return out


def speak(text, pitch=80, speed=150, voice=None, shift=None):
    """A spoken line ("Choose a house!"). `voice` and `shift` belonged to espeak: ignored."""
    semis = LINE["semitones"] + (pitch - 80) / 10.0
    return _level(_clean(_raw(text, semis, LINE["spread"], LINE["rate"] * _pace(speed))[0]))


def giggle(syllables, pitch=85, speed=150):
    """A giggle: the laughing syllables said as one quick, high phrase in the voice's own
    melody, never hurried (said one by one, the syllables were heard as another word)."""
    semis = REACTION["semitones"] + (pitch - 85) / 10.0
    text = " ".join(syllables[:6]) + "!"
    return _level(_clean(_raw(text, semis, REACTION["spread"], REACTION["rate"] * min(1.0, _pace(speed)))[0]))


def hum(pitch=85, speed=150):
    """A happy "mmm": a long hum that rises and falls."""
    semis = REACTION["semitones"] - 1.0 + (pitch - 85) / 10.0
    raw, phones = _raw("mmm", semis, 1.0, 0.5 * _pace(speed), [("mmm", "(((hh m m) 1))")])
    start, end = _spoken(phones)
    length = end - start
    return _level(_clean(_bend(raw, [(start + 0.1 * length, start + 0.45 * length, 200),
                                     (start + 0.5 * length, start + 0.95 * length, -300)])))


def exclaim(text, pitch=85, speed=150):
    """A short happy reaction: a word said with feeling (higher, a wider melody, a rise to a
    peak and a fall), a giggle for laughing syllables ("Hee hee hee!"), a hum for "Mmm!"."""
    laugh = _laugh(text)
    if laugh:
        return giggle(laugh, pitch, speed)
    if HUM.match(text.strip()):
        return hum(pitch, speed)
    semis = REACTION["semitones"] + (pitch - 85) / 10.0
    raw, phones = _raw(text, semis, REACTION["spread"], REACTION["rate"] * _pace(speed))
    start, end = _spoken(phones)
    # the peak on the last stressed vowel: "hoo-RAY", "well DONE", "congratu-LA-tions"
    vowels = [(a, b) for _, a, b, vowel, stressed in phones if vowel and stressed] or [(start, end)]
    peak = (vowels[-1][0] + vowels[-1][1]) / 2
    return _level(_clean(_bend(raw, [(start, peak, RISE), (peak + 0.02, end, FALL)])))


VOICE_LUFS = -15.0   # every spoken clip is levelled to this loudness (EBU R128), about the music's


def _to_loudness(wav, lufs):
    """The clip at `lufs` integrated loudness, its peaks held under -1.5 dBFS by a quick
    limiter (a soft knee from -6 dB, 3 ms of look-ahead). Two passes: the limiter takes off a
    little of the loudness the first gain gave."""
    out = wav
    for _ in range(2):
        step = tmp()
        sox(out, step, "gain", "%.2f" % (lufs - loudness.measure(out)),
            "compand", "0.0005,0.08", "-6,-6,0,-2", "0", "-90", "0.003")
        out = step
    return out


def _lame(wav, out, kbps):
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(kbps), "--resample", "22.05",
                    "-t", wav, out], check=True)


def encode(wav, rel, kbps=32, peak=-1.5, lufs=None):
    """Encodes a WAV into assets/rel as a mono CBR MP3, normalised to `peak` dB, or for a
    spoken clip levelled to `lufs` loudness as the MP3 plays back (the encoder's low-pass
    and padding take off up to a loudness unit or two of a short clip: measured and given
    back once)."""
    out = bake.out_path(rel)
    final = tmp()
    if lufs is None:
        sox(wav, "-r", RATE, "-c", 1, "-b", 16, final, "gain", "-n", peak)
        _lame(final, out, kbps)
        return rel
    plain = tmp()
    sox(wav, "-r", RATE, "-c", 1, "-b", 16, plain)
    target = lufs
    for _ in range(2):
        _lame(_to_loudness(plain, target), out, kbps)
        heard = tmp()
        sox(out, "-c", 1, "-b", 16, heard)
        target += lufs - loudness.measure(heard)
    return rel


# ---- music -------------------------------------------------------------------------------

BEAT = 0.5   # 120 beats a minute: 8 bars of 4 beats make a 16 s loop

MELODY = [("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1),
          ("F5", 1), ("A5", 1), ("G5", 2),
          ("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1),
          ("F5", 1), ("E5", 1), ("D5", 2),
          ("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1),
          ("F5", 1), ("A5", 1), ("G5", 1), ("F5", 1),
          ("E5", 1), ("D5", 1), ("E5", 0.5), ("F5", 0.5), ("G5", 1),
          ("C5", 2), ("G4", 1), ("B4", 1)]
CHORDS = [("C3", "G3", "E4"), ("F3", "C4", "A4"), ("C3", "G3", "E4"), ("G3", "D4", "B4"),
          ("C3", "G3", "E4"), ("F3", "C4", "A4"), ("A3", "E4", "C5"), ("G3", "D4", "B4")]


def music():
    mel = chain([pluck(n, b * BEAT, 0.9) for n, b in MELODY])
    bass = chain([seg for root, fifth, _ in CHORDS for seg in (
        soft(root, BEAT * 1.5, 0.7, "triangle"), soft(fifth, BEAT * 0.5, 0.5, "triangle"),
        soft(root, BEAT * 1.0, 0.6, "triangle"), soft(fifth, BEAT * 1.0, 0.5, "triangle"))])
    # off-beat chord taps, like a soft toy piano
    taps = []
    for _, a, b in CHORDS:
        for beat in range(4):
            taps.append(rest(BEAT * 0.5))
            taps.append(pluck(b if beat % 2 else a, BEAT * 0.5, 0.35))
    comp = chain(taps)
    shaker = chain([seg for _ in range(32) for seg in (
        rest(BEAT * 0.5), ["synth", "0.06", "whitenoise", "highpass", "6000", "fade", "q", "0.005", "0.06",
                           "0.05", "vol", "0.12", "pad", "0", "%.3f" % (BEAT * 0.5 - 0.06)])])
    song = mix([(mel, 0, 0.9), (bass, 0, 0.55), (comp, 0, 0.45), (shaker, 0, 0.6)])
    wet = tmp()
    sox(song, wet, "trim", 0, "16", "lowpass", "3800", "reverb", "15", "50", "60", "100", "0", "0", "remix", "-")
    out = tmp()
    # (after reverb, sox misjudges the length for a fade to the end: fade in its own pass)
    sox(wet, out, "fade", "q", "0.02", "-0", "0.05")
    return encode(out, "sounds/bg.mp3", 48)


# ---- effects -----------------------------------------------------------------------------

def pop_click():
    w = chain([["synth", "0.09", "sine", "520-1250", "fade", "q", "0.002", "0.09", "0.07", "vol", "0.9"]])
    return encode(w, "sounds/selection.mp3")


def camera():
    click1 = chain([["synth", "0.025", "whitenoise", "fade", "q", "0.001", "0.025", "0.02", "highpass", "1800",
                     "vol", "0.9"]])
    click2 = chain([["synth", "0.06", "whitenoise", "fade", "q", "0.001", "0.06", "0.05", "lowpass", "3500",
                     "vol", "0.8"]])
    tick = chain([["synth", "0.03", "square", "1800", "fade", "q", "0.001", "0.03", "0.025", "vol", "0.25"]])
    return encode(mix([(click1, 0, 1), (tick, 0.0, 1), (click2, 0.11, 1)]), "sounds/camera.mp3")


def completion():
    notes = ["C6", "E6", "G6", "C7"]
    return encode(mix([(bell(n, 1.0), i * 0.11, 0.8) for i, n in enumerate(notes)]), "sounds/completion.mp3")


def save():
    return encode(mix([(bell("G5", 0.7), 0, 0.8), (bell("C6", 0.9), 0.14, 0.8)]), "sounds/save.mp3")


def sparkles():
    notes = ["C7", "G6", "E6", "C6", "A6", "F6", "D6", "G5"]
    w = mix([(bell(n, 0.6, 0.5), i * 0.07, 0.7) for i, n in enumerate(notes)])
    out = tmp()
    sox(w, out, "pad", "0", "0.4", "reverb", "40", "50", "70")
    return encode(out, "sounds/when-sparkles-drop.mp3")


def nothing_kept():
    """The photo could not be kept: a soft "oh" of two gentle notes gliding down, quiet and
    round (sines, no attack), nothing like the save's bright bells."""
    oh = chain([["synth", "0.22", "sine", "%.2f-%.2f" % (freq("G5"), freq("E5")), "sine", "%.2f-%.2f" % (
        freq("G4"), freq("E4")), "remix", "1v0.8,2v0.3", "fade", "h", "0.03", "0.22", "0.08", "vol", "0.6"],
        ["synth", "0.34", "sine", "%.2f-%.2f" % (freq("E5"), freq("C5")), "sine", "%.2f-%.2f" % (
            freq("E4"), freq("C4")), "remix", "1v0.8,2v0.3", "fade", "h", "0.02", "0.34", "0.24", "vol", "0.55"]])
    out = tmp()
    sox(oh, out, "lowpass", "2500", "pad", "0", "0.15", "reverb", "30", "50", "40")
    return encode(out, "sounds/nothing-kept.mp3", peak=-5)


def ring_move():
    """The focus ring moves on: a short, soft "bloop" (a quick rising sine), quieter than a tap."""
    w = chain([["synth", "0.07", "sine", "%.2f-%.2f" % (freq("A5"), freq("E6")), "fade", "q", "0.004", "0.07",
                "0.05", "vol", "0.45"]])
    return encode(w, "sounds/ring-move.mp3", peak=-9)


def fanfare():
    """A little rising fanfare of bells (a buzzy square lead before the cheer was heard as
    words by the recogniser)."""
    seq = [("C6", 0.0), ("E6", 0.12), ("G6", 0.24), ("C7", 0.36)]
    return mix([(bell(n, 0.5 if k < 3 else 0.8, 0.45), at, 0.7) for k, (n, at) in enumerate(seq)])


# the reactions heard after a care step, drawn at random: (text, pitch, speed)
EXPRESSIONS = [("Yay!", 85, 150), ("Wow!", 83, 150), ("Hooray!", 86, 150), ("Great!", 84, 125),
               ("Hee hee hee!", 85, 150), ("Yippee!", 88, 150), ("Mmm!", 85, 150), ("Well done!", 83, 150),
               ("Awesome!", 85, 150)]


WELCOME, CHOOSE, CONGRATULATIONS, ASK = ("Welcome to Fawn Care!", "Choose a house!", "Congratulations!",
                                          "Ask a grown-up!")
# every spoken clip: (file, text, a reaction?) for the voice check (voice_score.py)
SPOKEN = [("sounds/welcome.mp3", WELCOME, False), ("sounds/game-mode-choose.mp3", CHOOSE, False),
          ("sounds/congratulation.mp3", CONGRATULATIONS, True)] + [
    ("sounds/expressions/%d.mp3" % i, text, True) for i, (text, _, _) in enumerate(EXPRESSIONS)] + [
    ("sounds/gate/ask-a-grown-up.mp3", ASK, False)]


def voices():
    v = dict(lufs=VOICE_LUFS)
    out = []
    out.append(encode(concat([mix([(bell("C6", 0.6, 0.4), 0, 0.6), (bell("G6", 0.6, 0.4), 0.09, 0.6)]),
                              speak(WELCOME)]), "sounds/welcome.mp3", **v))
    out.append(encode(speak(CHOOSE), "sounds/game-mode-choose.mp3", **v))
    out.append(encode(concat([fanfare(), exclaim(CONGRATULATIONS)]), "sounds/congratulation.mp3", **v))
    for i, (text, pitch, speed) in enumerate(EXPRESSIONS):
        out.append(encode(exclaim(text, pitch, speed), "sounds/expressions/%d.mp3" % i, **v))
    out.append(encode(speak(ASK), "sounds/gate/ask-a-grown-up.mp3", **v))
    return out


def build(pool):
    for fn in (music, pop_click, camera, completion, save, sparkles, nothing_kept, ring_move, voices):
        pool.submit(fn)
    pool.wait()
