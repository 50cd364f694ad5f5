#!/usr/bin/env python3
"""How well the game's voice is understood, measured by a speech recogniser nobody here wrote
(Debian's pocketsphinx with its en-us model), beside Festival's stock voice saying the same
texts.

Every spoken clip the game ships (the SPOKEN lists of sounds.py and the activities' sound
modules) is decoded alone, by a fresh decoder, with half a second of silence around it,
against a grammar whose only sentences are the game's own texts: the recogniser must choose
which one it heard. A clip counts when it picks the clip's own text. The stock voice says
each text the same way (no retuning, no effects) and is scored the same way.

    python3 tools/assets/voice_score.py        # prints both figures; exits 1 below the stock voice

build.py runs it whenever the sounds are rebuilt. Needs pocketsphinx and pocketsphinx-en-us,
sox and Festival (tools/assets/setup.sh).
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import activities  # noqa: E402
import bake  # noqa: E402
import festival_voice  # noqa: E402
import loudness  # noqa: E402
import sounds  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
DICT = MODEL + "/cmudict-en-us.dict"
DECODER = "pocketsphinx_continuous"
# words of the game that the recogniser's dictionary lacks: our own pronunciations
EXTRA_WORDS = {"mmm": ["M", "HH M", "M M"]}


def clips():
    """[(file, text, reaction?)] of every spoken clip, in build order."""
    out = list(sounds.SPOKEN)
    for mod in activities.sound_modules():
        out += getattr(mod, "SPOKEN", [])
    return out


def words(text):
    """The text as the recogniser writes it: lower case, no punctuation ("grown-up" stays)."""
    return " ".join(re.findall(r"[a-z']+(?:-[a-z]+)*", text.lower()))


def grammar(texts):
    sentences = sorted({words(t) for t in texts})
    return "#JSGF V1.0;\ngrammar lines;\npublic <line> = %s;\n" % " | ".join(sentences)


def dictionary(texts, folder):
    """The recogniser's dictionary with only the game's words (and EXTRA_WORDS added)."""
    need = {w for t in texts for w in words(t).split()}
    lines, found = [], set()
    with open(DICT) as f:
        for line in f:
            head = line.split(" ", 1)[0]
            base = head.split("(", 1)[0]
            if base in need:
                lines.append(line.rstrip("\n"))
                found.add(base)
    for w, prons in sorted(EXTRA_WORDS.items()):
        if w in need:
            for i, p in enumerate(prons):
                lines.append("%s %s" % (w if i == 0 else "%s(%d)" % (w, i + 1), p))
            found.add(w)
    missing = need - found
    if missing:
        raise SystemExit("voice score: no pronunciation for %s: add it to EXTRA_WORDS" % ", ".join(sorted(missing)))
    path = os.path.join(folder, "game.dict")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def decode(sound, gram, dic, folder, tag):
    """What the recogniser heard in `sound` (any file sox reads), decoded alone, and the
    sound's loudness in LUFS."""
    wav, plain = os.path.join(folder, tag + ".wav"), os.path.join(folder, tag + "-plain.wav")
    subprocess.run(["sox", "-V1", "-R", "-D", sound, "-c", "1", "-b", "16", plain], check=True)
    level = loudness.measure(plain)
    subprocess.run(["sox", "-V1", "-R", "-D", plain, "-r", "16000", wav, "pad", "0.5", "0.5"], check=True)
    r = subprocess.run([DECODER, "-infile", wav, "-hmm", MODEL + "/en-us", "-jsgf", gram, "-dict", dic,
                        "-remove_silence", "no", "-logfn", os.devnull],
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    heard = [ln.strip() for ln in r.stdout.decode(errors="replace").splitlines() if ln.strip()]
    return " ".join(heard), level


def stock(text, folder, tag):
    """Festival's stock voice saying `text`, as it comes."""
    out = os.path.join(folder, tag + "-stock.wav")
    festival_voice.say(text, out, festival_voice.STOCK)
    return out


def score(verbose=True):
    """Rows (file, text, reaction?, heard in the shipped clip, heard from the stock voice,
    the shipped clip's loudness)."""
    for tool in (DECODER, "sox", "festival"):
        if shutil.which(tool) is None:
            raise SystemExit("voice score: %s not found: run tools/assets/setup.sh" % tool)
    if not os.path.isdir(MODEL):
        raise SystemExit("voice score: %s not found: install pocketsphinx-en-us (tools/assets/setup.sh)" % MODEL)
    items = clips()
    texts = [t for _, t, _ in items]
    folder = tempfile.mkdtemp(prefix="fawnscore-")
    try:
        gram = os.path.join(folder, "game.gram")
        with open(gram, "w") as f:
            f.write(grammar(texts))
        dic = dictionary(texts, folder)

        def one(k):
            rel, text, _ = items[k]
            shipped = decode(os.path.join(bake.ASSETS, rel), gram, dic, folder, "c%d" % k)
            told = decode(stock(text, folder, "s%d" % k), gram, dic, folder, "s%d" % k)
            return shipped, told

        with ThreadPoolExecutor(max_workers=max(2, min(8, os.cpu_count() or 2))) as ex:
            heard = list(ex.map(one, range(len(items))))
    finally:
        shutil.rmtree(folder, True)
    rows = [(rel, text, reaction, h[0][0], h[1][0], h[0][1]) for (rel, text, reaction), h in zip(items, heard)]
    if verbose:
        for rel, text, reaction, shipped, told, level in rows:
            mark = lambda h: "ok " if h == words(text) else "-> %r" % h
            print("voice score: %-36s %6.1f LUFS %-20r shipped %s stock %s" % (rel, level, text, mark(shipped),
                                                                                mark(told)))
    return rows


def summary(rows):
    def right(sel, col):
        return sum(1 for r in sel if r[col] == words(r[1]))
    lines = [r for r in rows if not r[2]]
    reactions = [r for r in rows if r[2]]
    out = {}
    for name, sel in (("all", rows), ("lines", lines), ("reactions", reactions)):
        out[name] = (right(sel, 3), right(sel, 4), len(sel))
    return out


def main():
    rows = score()
    s = summary(rows)
    for name in ("all", "lines", "reactions"):
        a, b, n = s[name]
        print("voice score: %-9s shipped %2d/%d (%3.0f %%), stock voice %2d/%d (%3.0f %%)" % (
            name, a, n, 100.0 * a / max(1, n), b, n, 100.0 * b / max(1, n)))
    a, b, n = s["all"]
    levels = [r[5] for r in rows]
    print("voice score: %d clips, %d texts, loudness %.1f to %.1f LUFS" % (n, len({r[1] for r in rows}),
                                                                           min(levels), max(levels)))
    if a < b:
        print("voice score: the shipped voice is understood less well than the stock voice")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
