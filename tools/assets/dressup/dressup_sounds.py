"""The dress-up sounds: the opening line, four item sounds and seven sparkly apply sounds
(two of them play together when a thing lands on the fawn), and eleven cheers."""

import sounds as SND

START = "Let's dress up the fawn!"
CHEERS = ["Yay!", "So pretty!", "Wow!", "Beautiful!", "Hee hee hee!", "Lovely!", "So cute!", "Ooh la la!",
          "Fantastic!", "I love it!", "Hooray!"]


def start():
    chime = SND.mix([(SND.bell("E6", 0.5, 0.4), 0, 0.6), (SND.bell("G6", 0.5, 0.4), 0.08, 0.6),
                     (SND.bell("C7", 0.7, 0.4), 0.16, 0.6)])
    return SND.encode(SND.concat([chime, SND.speak(START, 80, 145)]), "sounds/DressUpstart.mp3", lufs=SND.VOICE_LUFS)


def item(i):
    """Four ways a thing settles: a pop, a swish, a soft boing, a little bell."""
    if i == 0:
        w = SND.chain([["synth", "0.12", "sine", "380-1100", "fade", "q", "0.003", "0.12", "0.08", "vol", "0.9"]])
    elif i == 1:
        w = SND.chain([["synth", "0.28", "pinknoise", "highpass", "1500", "lowpass", "6000", "fade", "h", "0.08",
                        "0.28", "0.18", "vol", "0.7"]])
    elif i == 2:
        w = SND.chain([["synth", "0.3", "sine", "520-260", "tremolo", "18", "60", "fade", "q", "0.005", "0.3", "0.2",
                        "vol", "0.8"]])
    else:
        w = SND.bell("A6", 0.5, 0.6)
    return SND.encode(w, "sounds/DressUpitem/%d.mp3" % i)


APPLY = [["C6", "E6", "G6"], ["D6", "F#6", "A6"], ["G5", "B5", "D6", "G6"], ["E6", "G6", "B6"],
         ["F6", "A6", "C7"], ["C7", "G6", "E6", "C6"], ["A5", "C6", "E6", "A6"]]


def apply(i):
    w = SND.mix([(SND.bell(n, 0.5, 0.45), k * 0.07, 0.7) for k, n in enumerate(APPLY[i])])
    return SND.encode(w, "sounds/DressUpitemApply/%d.mp3" % i)


# every spoken clip: (file, text, a reaction?) for the voice check (voice_score.py)
SPOKEN = [("sounds/DressUpstart.mp3", START, False)] + [
    ("sounds/Exp/%d.mp3" % i, text, True) for i, text in enumerate(CHEERS)]


def cheer(i):
    return SND.encode(SND.exclaim(CHEERS[i], 85 + (i % 3) * 4, 145 + (i % 2) * 10), "sounds/Exp/%d.mp3" % i,
                      lufs=SND.VOICE_LUFS)


def build(pool):
    pool.submit(start)
    for i in range(4):
        pool.submit(item, i)
    for i in range(7):
        pool.submit(apply, i)
    for i in range(11):
        pool.submit(cheer, i)
    pool.wait()
