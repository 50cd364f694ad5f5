"""Sounds of the eating scene, under assets/sounds/eating/: the greeting, four happy lines
after a food, a munch and a gulp. Same recipe as sounds.py: sox with fixed seeds, lame."""

import sounds as SD
from sounds import chain, encode, mix, sox, tmp

DIR = "sounds/eating/"


GREETING = "Let's play with the little fawn, and then it's time to eat!"
CHEERS = [("Yummy!", True), ("Mmm!", True), ("That was tasty!", False), ("More, please!", False)]  # (text, reaction?)
# every spoken clip: (file, text, a reaction?) for the voice check (voice_score.py)
SPOKEN = [(DIR + "speaking/start.mp3", GREETING, False)] + [
    (DIR + "speaking/%d.mp3" % n, text, reaction) for n, (text, reaction) in enumerate(CHEERS)]


def greeting():
    return encode(SD.speak(GREETING, 84, 150), DIR + "speaking/start.mp3", lufs=SD.VOICE_LUFS)


def cheers():
    for n, (text, reaction) in enumerate(CHEERS):
        wav = SD.exclaim(text) if reaction else SD.speak(text, 86, 150)
        encode(wav, DIR + "speaking/%d.mp3" % n, lufs=SD.VOICE_LUFS)


def _crunch(length, centre):
    out = tmp()
    sox("-n", "-r", SD.RATE, "-c", 1, "-b", 16, out, "synth", "%.3f" % length, "brownnoise", "bandpass",
        str(centre), str(centre // 2), "tremolo", "31", "70", "fade", "q", "0.005", "%.3f" % length, "0.06",
        "vol", "0.9")
    return out


def munch():
    """Three soft chomps in step with the fawn's bites."""
    parts = [(_crunch(0.22, 1500), 0.05, 1.0), (_crunch(0.2, 1300), 0.33, 0.9), (_crunch(0.24, 1600), 0.62, 0.9)]
    parts.append((SD.silence(1.0), 0, 1))
    return encode(mix(parts), DIR + "eat.mp3")


def gulp():
    """Three gulps: short falling tones with a wet edge."""
    parts = []
    for i, (hi, lo) in enumerate(((420, 150), (390, 140), (440, 160))):
        tone = chain([["synth", "0.14", "sine", "%d-%d" % (hi, lo), "fade", "q", "0.004", "0.14", "0.08",
                       "vol", "0.9"]])
        wet = _crunch(0.1, 500)
        parts += [(tone, 0.08 + i * 0.32, 1.0), (wet, 0.1 + i * 0.32, 0.35)]
    parts.append((SD.silence(1.1), 0, 1))
    return encode(mix(parts), DIR + "drink.mp3")


def build(pool):
    for fn in (greeting, cheers, munch, gulp):
        pool.submit(fn)
    pool.wait()
