"""Sounds of the wake-up scene, all under assets/sounds/wakeUp/: the alarm bell, the
morning greeting, the tape's music (played by bare name "wakeUp/music.mp3" through the
"sounds" search path), the looping rubbing sounds of the tools, the gargle and the plop of
an item landing in the basket. Same recipe as sounds.py: sox with fixed seeds, lame."""

import random

import sounds as SD
from sounds import chain, encode, mix, pluck, rest, soft, sox, tmp

DIR = "sounds/wakeUp/"



def alarm():
    """Three bursts of a bright two-bell ring, in step with the clock's shaking."""
    def burst(length):
        w = tmp()
        sox("-n", "-r", SD.RATE, "-c", 1, "-b", 16, w, "synth", "%.2f" % length, "triangle", "1568",
            "triangle", "2349", "remix", "1v0.5,2v0.35", "tremolo", "17", "95", "fade", "q", "0.01",
            "%.2f" % length, "0.08")
        return w
    parts = [(burst(1.26), 0.07, 0.9), (burst(1.26), 1.67, 0.9), (burst(0.93), 3.27, 0.9)]
    return encode(mix(parts), DIR + "clocksound.mp3")


GREETING = "Good morning, little fawn! Time to wake up!"
# every spoken clip: (file, text, a reaction?) for the voice check (voice_score.py)
SPOKEN = [(DIR + "speaking/start.mp3", GREETING, False)]


def greeting():
    return encode(SD.speak(GREETING), DIR + "speaking/start.mp3", lufs=SD.VOICE_LUFS)


BEAT = 0.5
TUNE = [("F5", 0.5), ("A5", 0.5), ("C6", 1), ("A5", 0.5), ("C6", 0.5), ("D6", 1),
        ("C6", 0.5), ("A5", 0.5), ("G5", 0.5), ("F5", 0.5), ("G5", 1), ("C5", 1),
        ("F5", 0.5), ("A5", 0.5), ("C6", 1), ("D6", 0.5), ("C6", 0.5), ("A5", 1),
        ("G5", 0.5), ("A5", 0.5), ("G5", 0.5), ("E5", 0.5), ("F5", 2)]
BASS = ["F3", "F3", "Bb2", "C3", "F3", "D3", "C3", "F3"]


def music():
    """8 s (16 beats at 120 a minute) in F major: bouncy plucked tune, walking bass, claps."""
    mel = chain([pluck(n, b * BEAT, 0.9) for n, b in TUNE])
    bass = chain([seg for root in BASS for seg in (soft(root, BEAT * 0.9, 0.7, "triangle"), rest(BEAT * 0.1),
                                                   soft(root[0] + str(int(root[-1]) + 1) if len(root) == 2 else root,
                                                        BEAT * 0.9, 0.45, "triangle"), rest(BEAT * 0.1))])
    clap = chain([seg for _ in range(8) for seg in (
        rest(BEAT), ["synth", "0.08", "pinknoise", "bandpass", "1800", "900", "fade", "q", "0.003", "0.08", "0.07",
                     "vol", "0.5", "pad", "0", "%.3f" % (BEAT - 0.08)])])
    bells = chain([seg for n in ("A6", "C7", "A6", "F6") for seg in (rest(BEAT * 1.5), pluck(n, BEAT * 0.5, 0.3))])
    song = mix([(mel, 0, 0.9), (bass, 0, 0.6), (clap, 0, 0.5), (bells, 0, 0.5)])
    wet = tmp()
    sox(song, wet, "trim", 0, "8", "lowpass", "4200", "reverb", "12", "50", "50", "100", "0", "0", "remix", "-")
    return encode(SD.edges(wet, 8.0, 0.02), DIR + "music.mp3", 48)


def brushing():
    w = SD.noise(2.0, "whitenoise", "bandpass", "4200", "2600", "tremolo", "5", "85", "vol", "0.7")
    return encode(SD.edges(w, 2.0), DIR + "teeth-brush.mp3")


def rubbing():
    w = SD.noise(2.0, "pinknoise", "bandpass", "1400", "1000", "tremolo", "3.5", "75", "vol", "0.8")
    return encode(SD.edges(w, 2.0), DIR + "rubbing-sound.mp3")


def bubble_pops():
    rng = random.Random(7)
    parts = []
    t = 0.02
    while t < 1.9:
        lo = rng.uniform(300, 600)
        p = chain([["synth", "0.07", "sine", "%d-%d" % (lo, lo * rng.uniform(2.2, 3.2)), "fade", "q", "0.004", "0.07",
                    "0.05", "vol", "0.8"]])
        parts.append((p, t, rng.uniform(0.5, 0.9)))
        t += rng.uniform(0.09, 0.22)
    parts.append((SD.silence(2.0), 0, 1))
    return encode(SD.edges(mix(parts), 2.0), DIR + "bubbles.mp3")


def shower():
    w = SD.noise(2.0, "whitenoise", "highpass", "1200", "lowpass", "7500", "tremolo", "9", "18", "vol", "0.6")
    return encode(SD.edges(w, 2.0), DIR + "shower.mp3")


def towel():
    w = SD.noise(2.0, "brownnoise", "bandpass", "700", "600", "tremolo", "2.5", "80", "vol", "0.9")
    return encode(SD.edges(w, 2.0), DIR + "towel.mp3")


def pencil():
    w = SD.noise(2.0, "whitenoise", "bandpass", "3200", "1200", "tremolo", "7", "90", "vol", "0.6")
    return encode(SD.edges(w, 2.0), DIR + "pencil.mp3")


def gargle():
    water = SD.noise(1.6, "brownnoise", "lowpass", "900", "tremolo", "22", "90", "vol", "0.9")
    voice = chain([["synth", "1.6", "sine", "190", "tremolo", "21", "85", "vol", "0.25"]])
    return encode(SD.edges(mix([(water, 0, 1), (voice, 0, 1)]), 1.6, 0.06), DIR + "water-guggling.mp3")


def drop_in():
    swish = SD.noise(0.22, "pinknoise", "bandpass", "2500", "1800", "fade", "q", "0.05", "0.22", "0.12", "vol", "0.5")
    plop = chain([["synth", "0.16", "sine", "700-180", "fade", "q", "0.004", "0.16", "0.1", "vol", "0.9"]])
    return encode(mix([(swish, 0, 1), (plop, 0.16, 1)]), DIR + "drag.mp3")


def build(pool):
    for fn in (alarm, greeting, music, brushing, rubbing, bubble_pops, shower, towel, pencil, gargle, drop_in):
        pool.submit(fn)
    pool.wait()
