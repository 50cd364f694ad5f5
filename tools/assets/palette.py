"""The colours of Fawn Care. Every generator takes its colours from here so scenes match.

Soft, warm, slightly desaturated pastels; outlines are a darker shade of the fill they
surround (never pure black), which keeps the look gentle.
"""


def hex_to_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Blend two hex colours: t = 0 gives a, t = 1 gives b."""
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex([x + (y - x) * t for x, y in zip(ra, rb)])


def darker(c, t=0.35):
    return mix(c, "#3A2010", t)


def lighter(c, t=0.4):
    return mix(c, "#FFFFFF", t)


def unit_rgb(c):
    """(r, g, b) in 0..1, for particle files."""
    return tuple(round(v / 255.0, 3) for v in hex_to_rgb(c))


# The fawn.
FAWN = {
    "fur": "#D29560",        # light brown
    "fur_light": "#E6B07A",
    "fur_shade": "#B47A48",
    "outline": "#6E4428",
    "cream": "#FCEBD2",      # belly, muzzle, under the tail
    "spot": "#FFF9F0",       # spots on the back
    "nose": "#4B2E22",
    "eye": "#2E1C14",
    "eye_glint": "#FFFFFF",
    "ear_inner": "#F5B9B0",
    "blush": "#F49A9A",
    "hoof": "#5E3B28",
    "tongue": "#F28A96",
    "teeth": "#FFFFFF",
}

# The girl.
GIRL = {
    "skin": "#FFDCC4",
    "skin_shade": "#F3BFA2",
    "skin_outline": "#B9735A",
    "hair": "#8C4A2B",
    "hair_light": "#B0663F",
    "hair_outline": "#5A2D19",
    "cheek": "#FF8E9E",
    "eye": "#3A2218",
    "mouth": "#C2485A",
    "tongue": "#FF8E9E",
    "dress": "#FF8FB4",
    "dress_light": "#FFB3CC",
    "dress_outline": "#C24F78",
    "collar": "#FFFFFF",
    "ribbon": "#FFD34D",
    "ribbon_outline": "#C7962A",
    "sock": "#FFFFFF",
    "shoe": "#E8576F",
    "shoe_outline": "#A3354A",
}

# Buttons and interface pieces.
UI = {
    "green": "#7BD65A",
    "blue": "#68C2F5",
    "orange": "#FFB04A",
    "pink": "#FF8FB4",
    "purple": "#B79CF5",
    "yellow": "#FFD34D",
    "red": "#FF7A7A",
    "teal": "#5FD3C4",
    "grey": "#AEB8C2",
    "icon": "#FFFFFF",
    "panel": "#FFF6E6",
    "panel_edge": "#E9B77C",
    "panel_outline": "#B9804A",
    "shadow": "#3A2A40",
    "dim": "#1E1428",
}

# Landscape.
SCENE = {
    "sky_top": "#9ED8F7",
    "sky_bottom": "#E6F7FF",
    "cloud": "#FFFFFF",
    "sun": "#FFE27A",
    "sun_glow": "#FFF3B8",
    "hill_far": "#B6E38F",
    "hill_mid": "#9ED673",
    "grass": "#8CCB5E",
    "grass_light": "#A9DD7A",
    "grass_dark": "#6FB04A",
    "tree": "#67B552",
    "tree_light": "#86CC68",
    "tree_dark": "#4E9A40",
    "trunk": "#A5724A",
    "trunk_dark": "#7A5132",
    "path": "#F3DCAE",
    "path_edge": "#DDBB84",
    "flower_pink": "#FF9EC2",
    "flower_yellow": "#FFE066",
    "flower_white": "#FFFFFF",
    "flower_blue": "#9CC9FF",
    "flower_purple": "#C9A6FF",
    "fence": "#FFF1DC",
    "fence_outline": "#C9A27A",
    "pond": "#8FD3F0",
}
