"""Particle pictures (star, heart, soft dot, bubble, sparkle) and the emitter files (Apple
property-list XML with the key set our engine reads). Texture names are asset-root paths."""

import bake
import palette as P
import style as S
from style import Svg, circle, ellipse, path


def _star():
    svg = Svg(40, 40)
    svg.add(path(S.star_path(20, 21, 18, 8.5), fill="#FFFFFF", stroke="#FFF3C0", stroke_width=2,
                 stroke_linejoin="round"))
    return svg


def _heart():
    svg = Svg(40, 40)
    svg.add(path(S.heart_path(20, 19, 17), fill="#FFFFFF"))
    return svg


def _dot():
    svg = Svg(32, 32)
    svg.add(circle(16, 16, 16, fill=svg.radial([(0, "#FFFFFF", 1), (0.5, "#FFFFFF", 0.6), (1, "#FFFFFF", 0)])))
    return svg


def _bubble():
    svg = Svg(40, 40)
    svg.add(circle(20, 20, 17, fill=svg.radial([(0, "#FFFFFF", 0.05), (0.8, "#FFFFFF", 0.25), (1, "#FFFFFF", 0.7)]),
                   stroke="#FFFFFF", stroke_width=2, stroke_opacity=0.9))
    svg.add(ellipse(13, 12, 5, 3.5, fill="#FFFFFF", opacity=0.9, transform="rotate(-35 13 12)"))
    return svg


def _sparkle():
    svg = Svg(32, 32)
    d = "M 16 1 Q 18 14 31 16 Q 18 18 16 31 Q 14 18 1 16 Q 14 14 16 1 Z"
    svg.add(circle(16, 16, 9, fill=svg.radial([(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)])))
    svg.add(path(d, fill="#FFFFFF"))
    return svg


def _drop():
    svg = Svg(24, 32)
    svg.add(path("M 12 2 C 18 12, 22 18, 22 22 C 22 28, 17 31, 12 31 C 7 31, 2 28, 2 22 C 2 18, 6 12, 12 2 Z",
                 fill="#FFFFFF", fill_opacity=0.85, stroke="#FFFFFF", stroke_width=1.5))
    svg.add(ellipse(8.5, 22, 2.5, 4, fill="#FFFFFF"))
    return svg


def _puff():
    svg = Svg(40, 40)
    g_ = svg.radial([(0, "#FFFFFF", 0.9), (0.6, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])
    for x, y, r in ((16, 20, 12), (25, 16, 11), (24, 26, 10)):
        svg.add(circle(x, y, r, fill=g_))
    return svg


TEXTURES = {"star": _star, "heart": _heart, "dot": _dot, "bubble": _bubble, "sparkle": _sparkle, "drop": _drop,
            "puff": _puff}


def emitter(texture, color, finish_alpha=0.0, **k):
    r, g, b = P.unit_rgb(color)
    d = {
        "maxParticles": 60, "duration": -1.0, "emissionRate": 30.0,
        "particleLifespan": 0.8, "particleLifespanVariance": 0.2,
        "speed": 100.0, "speedVariance": 30.0, "angle": 90.0, "angleVariance": 180.0,
        "gravityx": 0.0, "gravityy": 0.0,
        "startParticleSize": 28.0, "startParticleSizeVariance": 8.0, "finishParticleSize": 6.0,
        "startColorRed": r, "startColorGreen": g, "startColorBlue": b, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": r, "finishColorGreen": g, "finishColorBlue": b, "finishColorAlpha": finish_alpha,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "textureFileName": "particles/%s.png" % texture, "positionType": 0,
    }
    for key, v in k.items():
        if key not in d:
            raise KeyError(key)
        d[key] = v
    return d


EMITTERS = {
    # the sparkly trail under the finger
    "moveParticle": emitter("sparkle", "#FFF6B0", maxParticles=40, emissionRate=45.0, particleLifespan=0.5,
                            speed=40.0, speedVariance=25.0, gravityy=-40.0, startParticleSize=24.0,
                            finishParticleSize=4.0, startColorVarianceRed=0.1, startColorVarianceBlue=0.3,
                            sourcePositionVariancex=6.0, sourcePositionVariancey=6.0),
    # success: a burst of coloured stars falling away
    "DressUpEnd": emitter("star", "#FFD34D", maxParticles=90, duration=0.25, emissionRate=340.0,
                          particleLifespan=1.1, particleLifespanVariance=0.3, speed=300.0, speedVariance=90.0,
                          gravityy=-320.0, startParticleSize=40.0, startParticleSizeVariance=14.0,
                          finishParticleSize=12.0, startColorVarianceRed=0.2, startColorVarianceGreen=0.4,
                          startColorVarianceBlue=0.5, sourcePositionVariancex=20.0, sourcePositionVariancey=20.0),
    # the dress-up trail: tiny hearts
    "tinyExp": emitter("heart", "#FF9EC2", maxParticles=30, emissionRate=32.0, particleLifespan=0.45,
                       speed=35.0, speedVariance=20.0, gravityy=30.0, startParticleSize=18.0,
                       startParticleSizeVariance=6.0, finishParticleSize=3.0, startColorVarianceBlue=0.2,
                       sourcePositionVariancex=5.0, sourcePositionVariancey=5.0),
    # soap-bubble puff
    "dressExp": emitter("bubble", "#DFF4FF", 0.0, maxParticles=50, duration=0.35, emissionRate=140.0,
                        particleLifespan=1.4, particleLifespanVariance=0.4, speed=130.0, speedVariance=50.0,
                        angleVariance=60.0, gravityy=70.0, startParticleSize=30.0, startParticleSizeVariance=16.0,
                        finishParticleSize=42.0, startColorAlpha=0.9, sourcePositionVariancex=30.0),
    "playHeart": emitter("heart", "#FF7FA8", maxParticles=40, duration=0.4, emissionRate=90.0,
                         particleLifespan=1.2, particleLifespanVariance=0.3, speed=200.0, speedVariance=60.0,
                         angleVariance=70.0, gravityy=-140.0, startParticleSize=36.0, startParticleSizeVariance=10.0,
                         finishParticleSize=14.0, startColorVarianceGreen=0.2, startColorVarianceBlue=0.2),
    "playExp": emitter("star", "#FFFFFF", maxParticles=50, duration=0.2, emissionRate=260.0, particleLifespan=0.7,
                       speed=240.0, speedVariance=60.0, gravityy=-100.0, startParticleSize=30.0,
                       startParticleSizeVariance=10.0, finishParticleSize=6.0, startColorVarianceRed=0.3,
                       startColorVarianceGreen=0.3, startColorVarianceBlue=0.3),
    "heartBurst": emitter("heart", "#FF8FB4", maxParticles=50, duration=1.0, emissionRate=45.0,
                          particleLifespan=1.3, particleLifespanVariance=0.3, speed=260.0, speedVariance=60.0,
                          angleVariance=25.0, gravityy=-320.0, startParticleSize=38.0,
                          startParticleSizeVariance=12.0, finishParticleSize=20.0, startColorVarianceBlue=0.25),
    "starBurst": emitter("star", "#FFE066", maxParticles=80, duration=1.2, emissionRate=60.0,
                         particleLifespan=1.4, particleLifespanVariance=0.3, speed=300.0, speedVariance=80.0,
                         angleVariance=50.0, gravityy=-350.0, startParticleSize=40.0,
                         startParticleSizeVariance=14.0, finishParticleSize=16.0, startColorVarianceRed=0.1,
                         startColorVarianceGreen=0.3, startColorVarianceBlue=0.6),
}


# The wake-up tools: continuous while a tool rubs (the game stops them), the gargle a burst.
WAKEUP_EMITTERS = {
    "pasteFoam": emitter("bubble", "#FFFFFF", maxParticles=40, emissionRate=26.0, particleLifespan=0.9,
                         speed=40.0, speedVariance=20.0, angleVariance=70.0, gravityy=20.0, startParticleSize=16.0,
                         startParticleSizeVariance=8.0, finishParticleSize=24.0, sourcePositionVariancex=26.0,
                         sourcePositionVariancey=8.0),
    "earDust": emitter("puff", "#C8B49E", maxParticles=30, emissionRate=18.0, particleLifespan=0.9, speed=70.0,
                       speedVariance=25.0, angle=150.0, angleVariance=40.0, gravityy=-30.0, startParticleSize=22.0,
                       startParticleSizeVariance=8.0, finishParticleSize=36.0, startColorAlpha=0.85,
                       sourcePositionVariancex=12.0, sourcePositionVariancey=12.0),
    "circleSparkle": emitter("sparkle", "#FFF3FF", maxParticles=30, emissionRate=20.0, particleLifespan=0.7,
                             speed=50.0, speedVariance=20.0, startParticleSize=22.0, startParticleSizeVariance=8.0,
                             finishParticleSize=4.0, startColorVarianceRed=0.1, startColorVarianceGreen=0.2,
                             sourcePositionVariancex=46.0, sourcePositionVariancey=10.0),
    "soapBubbles": emitter("bubble", "#E6F6FF", maxParticles=40, emissionRate=16.0, particleLifespan=1.6,
                           particleLifespanVariance=0.4, speed=60.0, speedVariance=25.0, angleVariance=50.0,
                           gravityy=30.0, startParticleSize=18.0, startParticleSizeVariance=10.0,
                           finishParticleSize=34.0, startColorVarianceRed=0.1, startColorVarianceGreen=0.1,
                           sourcePositionVariancex=60.0, sourcePositionVariancey=30.0, finishColorAlpha=0.0),
    # the shower head is held upright: the spray falls to its left, onto the face
    "showerSpray": emitter("drop", "#8FD3F0", maxParticles=60, emissionRate=60.0, particleLifespan=0.55,
                           particleLifespanVariance=0.1, speed=170.0, speedVariance=30.0, angle=215.0,
                           angleVariance=14.0, gravityy=-420.0, startParticleSize=14.0, startParticleSizeVariance=5.0,
                           finishParticleSize=10.0, finishColorAlpha=0.3, sourcePositionVariancex=8.0,
                           sourcePositionVariancey=8.0),
    "paintStar": emitter("star", "#FFE066", maxParticles=30, emissionRate=14.0, particleLifespan=0.9, speed=70.0,
                         speedVariance=30.0, gravityy=-60.0, startParticleSize=20.0, startParticleSizeVariance=8.0,
                         finishParticleSize=4.0, startColorVarianceRed=0.2, startColorVarianceGreen=0.4,
                         startColorVarianceBlue=0.6, sourcePositionVariancex=80.0, sourcePositionVariancey=60.0),
    "guggle": emitter("bubble", "#BFE8FF", maxParticles=40, duration=1.2, emissionRate=30.0, particleLifespan=1.0,
                      particleLifespanVariance=0.3, speed=80.0, speedVariance=30.0, angleVariance=35.0,
                      gravityy=40.0, startParticleSize=14.0, startParticleSizeVariance=8.0, finishParticleSize=22.0,
                      sourcePositionVariancex=20.0, sourcePositionVariancey=4.0),
}


def plist_text(d):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>"]
    for k, v in d.items():
        out.append("  <key>%s</key>" % k)
        if isinstance(v, str):
            out.append("  <string>%s</string>" % v)
        elif isinstance(v, int):
            out.append("  <integer>%d</integer>" % v)
        else:
            out.append("  <real>%s</real>" % S.fmt(float(v)) if float(v) != int(v) else
                       "  <real>%d</real>" % int(v))
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out)


def write_plist(rel, d):
    with open(bake.out_path(rel), "w") as f:
        f.write(plist_text(d))


def build(pool):
    for name, fn in TEXTURES.items():
        pool.submit(bake.picture, "particles/%s.png" % name, fn())
    pool.wait()
    for name, d in EMITTERS.items():
        write_plist("particles/%s.plist" % name, d)
    for name, d in WAKEUP_EMITTERS.items():
        write_plist("particles/wakeUp/%s.plist" % name, d)
