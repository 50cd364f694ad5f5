"""Festival's HTS voice (Debian `festival` and `festvox-us-slt-hts`), retuned for the game.

The pitch is changed inside the voice itself, before the vocoder: every log-F0 mean of the
voice's models is moved by the factor and spread about a centre, which raises the voice and
widens its melody without the warble of shifting the finished sound. A smaller all-pass
constant moves the formants up a little (a shorter, younger vocal tract). Tuned copies of
the voice file go to a temporary folder, one per setting, made once and shared by threads.

Festival and the voice are deterministic: the same text and settings give the same bytes.
"""

import atexit
import math
import os
import re
import shutil
import struct
import subprocess
import tempfile
import threading

STOCK = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/cmu_us_slt_arctic_hts.htsvoice"
CENTRE_HZ = 180.0   # about the stock voice's median: the spread widens the melody around it

_dir = tempfile.mkdtemp(prefix="fawnvoice-")
atexit.register(shutil.rmtree, _dir, True)   # 1.6 MB a tuned voice
_lock = threading.Lock()
_files = {}


class VoiceMissing(RuntimeError):
    pass


def _span(head, key):
    m = re.search(re.escape(key) + r":(\d+)-(\d+)", head)
    if not m:
        raise VoiceMissing("%s: no %s in the voice file" % (STOCK, key))
    return int(m.group(1)), int(m.group(2)) + 1


def _retune(data, factor, spread, alpha):
    cut = data.index(b"[DATA]\n") + len(b"[DATA]\n")
    head, body = data[:cut].decode("ascii"), bytearray(data[cut:])
    # same length of text, so the byte positions in the header stay right
    head = re.sub(r"ALPHA=[0-9.]+", "ALPHA=%.2f" % alpha, head)
    states = int(re.search(r"NUM_STATES:(\d+)", head).group(1))
    centre, shift = math.log(CENTRE_HZ), math.log(factor)

    # per state a count of models, then per model: log-F0 mean, delta, delta-delta, their
    # three variances and the weight of being voiced (kept)
    start, end = _span(head, "STREAM_PDF[LF0]")
    counts = struct.unpack_from("<%di" % states, body, start)
    pos = start + 4 * states
    for _ in range(sum(counts)):
        m0, m1, m2, v0, v1, v2 = struct.unpack_from("<6f", body, pos)
        s2 = spread * spread
        struct.pack_into("<6f", body, pos, centre + shift + spread * (m0 - centre), spread * m1, spread * m2,
                         v0 * s2, v1 * s2, v2 * s2)
        pos += 28
    if pos != end:
        raise VoiceMissing("%s: log-F0 models not laid out as expected" % STOCK)

    # global variance of the melody over a sentence: widened with it, or it pulls the melody back
    start, end = _span(head, "GV_PDF[LF0]")
    (n,) = struct.unpack_from("<i", body, start)
    pos = start + 4
    for _ in range(n):
        mean, var = struct.unpack_from("<2f", body, pos)
        struct.pack_into("<2f", body, pos, mean * spread ** 2, var * spread ** 4)
        pos += 8
    if pos != end:
        raise VoiceMissing("%s: global-variance models not laid out as expected" % STOCK)
    return head.encode("ascii") + bytes(body)


def voice_file(factor=1.0, spread=1.0, alpha=0.45):
    """Path of the voice with its pitch times `factor`, its melody's range times `spread`
    (in log frequency) and the all-pass constant `alpha` (stock 0.45)."""
    key = (round(factor, 4), round(spread, 4), round(alpha, 2))
    with _lock:
        if key not in _files:
            if not os.path.exists(STOCK):
                raise VoiceMissing("%s not found: install festival and festvox-us-slt-hts "
                                   "(tools/assets/setup.sh)" % STOCK)
            with open(STOCK, "rb") as f:
                data = _retune(f.read(), *key)
            path = os.path.join(_dir, "voice_%d.htsvoice" % len(_files))
            with open(path, "wb") as f:
                f.write(data)
            _files[key] = path
        return _files[key]


def _quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def say(text, out, voice, rate=1.0, lexicon=()):
    """Festival says `text` into the WAV `out` with the voice file `voice`; `rate` above 1 is
    faster. `lexicon`: (word, syllables) pronunciations to add, e.g. ("mmm", "(((m m m) 1))").
    Returns the phones: [(name, start, end, vowel, stressed)], times in seconds in `out`."""
    script, phones = out + ".scm", out + ".txt"
    lines = ["(voice_cmu_us_slt_arctic_hts)",
             "(set! hts_engine_params (list (list \"-m\" %s) (list \"-r\" %.4f) '(\"-g\" 0.0) '(\"-b\" 0.0) "
             "'(\"-u\" 0.5)))" % (_quote(voice), rate)]
    lines += ["(lex.add.entry '(%s nil %s))" % (_quote(w), syl) for w, syl in lexicon]
    lines += ["(set! utt (utt.synth (Utterance Text %s)))" % _quote(text),
              "(utt.save.wave utt %s 'riff)" % _quote(out),
              "(set! fd (fopen %s \"w\"))" % _quote(phones),
              "(mapcar (lambda (s) (format fd \"%s %.3f %s %s\\n\" (item.name s) (item.feat s \"end\") "
              "(item.feat s \"ph_vc\") (item.feat s \"R:SylStructure.parent.stress\"))) "
              "(utt.relation.items utt 'Segment))",
              "(fclose fd)"]
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    try:
        r = subprocess.run(["festival", "-b", script], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    except FileNotFoundError:
        raise VoiceMissing("festival not found: install festival and festvox-us-slt-hts "
                           "(tools/assets/setup.sh)") from None
    # festival -b reports a failed script on its output, not always in its exit code
    if r.returncode != 0 or not os.path.exists(out) or os.path.getsize(out) <= 44:
        raise RuntimeError("festival could not say %r: %s" % (text, r.stdout.decode(errors="replace").strip()))
    result, start = [], 0.0
    with open(phones) as f:
        for line in f:
            name, end, vc, stress = line.split()
            result.append((name, start, float(end), vc == "+", stress != "0"))
            start = float(end)
    return result
