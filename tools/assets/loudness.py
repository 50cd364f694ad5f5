"""Integrated loudness of a mono 16-bit WAV as EBU R128 measures it (ITU-R BS.1770: the
K-weighting filter, 400 ms blocks every 100 ms, an absolute gate at -70 LUFS and a relative
one 10 LU below the gated mean). Standard library only; quick enough for short clips.

    python3 loudness.py file.wav ...     # prints each file's loudness in LUFS
"""

import array
import math
import sys
import wave


def _k_weighting(rate):
    """The two biquads of the K-weighting at this sample rate: a high shelf (the head) and a
    high-pass (the RLB curve), as (b0, b1, b2, a1, a2)."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    highpass = (1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return shelf, highpass


def _filter(x, coeffs):
    b0, b1, b2, a1, a2 = coeffs
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def samples(path):
    """(sample rate, samples in -1..1) of a mono 16-bit WAV."""
    with wave.open(path) as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError("%s: loudness needs mono 16-bit samples" % path)
        data = array.array("h", w.readframes(w.getnframes()))
        rate = w.getframerate()
    if sys.byteorder == "big":
        data.byteswap()
    return rate, [v / 32768.0 for v in data]


def integrated(rate, x):
    """Integrated loudness in LUFS of samples x; -inf for silence. A clip shorter than one
    block is measured as one block."""
    for coeffs in _k_weighting(rate):
        x = _filter(x, coeffs)
    block, step = int(0.4 * rate), int(0.1 * rate)
    squares = [v * v for v in x]
    starts = range(0, max(1, len(x) - block + 1), step)
    powers = []
    for s in starts:
        part = squares[s:s + block]
        powers.append(sum(part) / float(max(1, len(part))))

    def lufs(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else float("-inf")

    gated = [p for p in powers if lufs(p) > -70]
    if not gated:
        return float("-inf")
    relative = lufs(sum(gated) / len(gated)) - 10
    gated = [p for p in gated if lufs(p) > relative]
    return lufs(sum(gated) / len(gated))


def measure(path):
    return integrated(*samples(path))


if __name__ == "__main__":
    for f in sys.argv[1:]:
        print("%7.2f LUFS  %s" % (measure(f), f))
