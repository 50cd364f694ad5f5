"""Sounds of the treatment scene (under assets/sounds/): the girl's opening line, a wooden
knock for a house piece, a metal clink for a nail, a twinkle for a mended bone (looped after
the last nail), the bandage's swish, the x-ray's hum and beep, a gulp of syrup, the brush's
rubbing loop, the completion chime and seven cheers in "TreatmentExp/". Same recipe as
sounds.py: sox with fixed seeds, lame; voices through sounds.speak and sounds.exclaim."""

import sounds as SD
from sounds import bell, chain, encode, mix, sox, tmp



START = "Let's build a house for the little fawn, and make it feel better!"


def start():
    return encode(SD.speak(START, 80, 150), "sounds/Treatmentstart.mp3", lufs=SD.VOICE_LUFS)


def knock():
    """A piece of wood set in place: two soft knocks."""
    k = chain([["synth", "0.09", "sine", "420-160", "fade", "q", "0.002", "0.09", "0.07", "vol", "0.9"]])
    tap = SD.noise(0.06, "brownnoise", "lowpass", "1200", "fade", "q", "0.002", "0.06", "0.05")
    return encode(mix([(k, 0, 1), (tap, 0, 0.6), (k, 0.14, 0.8), (tap, 0.14, 0.5)]), "sounds/join-bone.mp3")


def clink():
    ring = chain([["synth", "0.5", "sine", "2637", "sine", "3520", "remix", "1v0.6,2v0.3", "fade", "q", "0.002",
                   "0.5", "0.45", "vol", "0.6"]])
    return encode(ring, "sounds/pick-steel.mp3")


def twinkle():
    """A mended bone: a rising twinkle, 1 s, that also loops smoothly."""
    notes = ["C6", "E6", "G6", "C7", "G6", "E6"]
    w = mix([(bell(n, 0.4, 0.5), i * 0.15, 0.7) for i, n in enumerate(notes)])
    return encode(SD.edges(w, 1.0, 0.03), "sounds/bone-fine.mp3")


def completion():
    notes = ["G5", "C6", "E6", "G6"]
    w = mix([(bell(n, 0.9, 0.6), i * 0.09, 0.8) for i, n in enumerate(notes)])
    return encode(w, "sounds/completion-sound-1.mp3")


def swish():
    w = SD.noise(0.7, "pinknoise", "bandpass", "2000", "1500", "fade", "h", "0.2", "0.7", "0.3", "vol", "0.7")
    return encode(w, "sounds/bandage-apply.mp3")


def xray():
    hum = chain([["synth", "0.8", "sine", "180-420", "tremolo", "12", "40", "fade", "q", "0.05", "0.8", "0.1",
                  "vol", "0.5"]])
    beep = chain([["synth", "0.15", "sine", "1320", "fade", "q", "0.005", "0.15", "0.05", "vol", "0.6"]])
    return encode(mix([(hum, 0, 1), (beep, 0.8, 1)]), "sounds/x-ray.mp3")


def gulp():
    g1 = chain([["synth", "0.14", "sine", "260-520", "fade", "q", "0.01", "0.14", "0.08", "vol", "0.9"]])
    return encode(mix([(g1, 0, 1), (g1, 0.3, 0.8)]), "sounds/eatingdrink.mp3")


def rubbing():
    w = SD.noise(2.0, "pinknoise", "bandpass", "1800", "1200", "tremolo", "4", "70", "vol", "0.7")
    return encode(SD.edges(w, 2.0), "sounds/tissue-rubbing.mp3")


CHEERS = [("Yay!", 85, 140), ("Well done!", 82, 150), ("Wow!", 80, 130), ("Thank you!", 88, 150),
          ("Hee hee!", 95, 180), ("All better!", 84, 150), ("Hooray!", 86, 150)]


# every spoken clip: (file, text, a reaction?) for the voice check (voice_score.py)
SPOKEN = [("sounds/Treatmentstart.mp3", START, False)] + [
    ("sounds/TreatmentExp/%d.mp3" % i, text, True) for i, (text, _, _) in enumerate(CHEERS)]


def cheers():
    for i, (text, pitch, speed) in enumerate(CHEERS):
        encode(SD.exclaim(text, pitch, speed), "sounds/TreatmentExp/%d.mp3" % i, lufs=SD.VOICE_LUFS)


def build(pool):
    for fn in (start, knock, clink, twinkle, completion, swish, xray, gulp, rubbing, cheers):
        pool.submit(fn)
    pool.wait()
