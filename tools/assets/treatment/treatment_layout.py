"""Where everything of the treatment scene stands (design units, y up, the root's space, which
every panel shares). The points the game snaps things back to (nail and bone homes, the
brush's rest) are written into "Treatment.csb" as the marker nodes "homes/..." (see
treatment.homes), which the game and the checker read: this file is their one source."""

import treatment_art as A

# ---- the house --------------------------------------------------------------------------------
HOUSE_AT = (420, 380)  # centre of the house box (A.HOUSE_W x A.HOUSE_H)
HOUSE_LEFT, HOUSE_TOP = HOUSE_AT[0] - A.HOUSE_W / 2.0, HOUSE_AT[1] + A.HOUSE_H / 2.0


def piece_centre(i):
    _, (x, y, w, h) = A.PIECES[i]
    return (HOUSE_LEFT + x + w / 2.0, HOUSE_TOP - (y + h / 2.0))


# where each piece waits on the grass, and how small it lies there (1.0 in the hand)
PIECE_HOME = [(330, 52), (330, 128), (452, 128), (548, 128), (640, 128), (488, 52), (642, 52)]
PIECE_SCALE = [0.45, 0.45, 0.85, 1.1, 1.1, 0.42, 0.85]

# ---- characters -------------------------------------------------------------------------------
GIRL = ((128, 26), 0.56)
BIRD = ((901, 302), 0.9)
FAWN_WATCHING = ((852, 40), 0.45)
FAWN_TREATED = ((640, 30), 0.75)

# ---- nails: the hoof close-up and the dish they go into ---------------------------------------------
NAIL_HOME = [(526.25, 51.67), (457.77, 47.36), (344.69, 61.23)]
NAIL_ANCHOR = (0.5, 0.35)
HOOF_PANEL = (440, 98)   # the close-up spans y 6 to 190, under the house (its floor at 200)
DISH = (684, 66)
NAIL_SLOT = [(640, 74), (684, 74), (728, 74)]
NAIL_OFF = -260  # how far below its place the close-up waits

# ---- treatment spots on the fawn (FAWN_TREATED) ----------------------------------------------------
DUMMY = [  # centre, size
    ((708, 72), (60, 60)),    # bandage: the near front leg
    ((680, 112), (50, 50)),   # blood-pressure cuff (tapped, not dropped)
    ((632, 120), (150, 110)),  # x-ray: the body
    ((595, 80), (70, 70)),    # injection: the haunch
    ((668, 208), (80, 60)),   # syrup: the mouth
    ((640, 250), (50, 50)),   # grid remover (tapped)
]
LEG_BANDAGE = (708, 70)
CUFF = (680, 112)
GAUGE = (812, 236)
BULB = (868, 176)
PLASTER = (592, 96)
XRAY_AT = (640, 150)
SYRINGE_AT = (534, 140)
SYRUP_AT = (748, 262)

# ---- the tool tray ------------------------------------------------------------------------------------
TRAY_Y = 572
TRAY_OFF = 730
SLOT_X = [255 + 90 * k for k in range(6)]
TOOL_FILES = ["bandage", "bpMachine", "xray", "syringe", "syrup", "gridRemover"]
TOOL_SIZE = [None, None, (532, 532), (350, 350), (160, 160), None]  # node size where the scales need it
TRAY_SCALE = [0.41, 0.9, 0.15, 0.23, 0.51, 0.9]
IN_HAND = [1.0, None, 0.35, 0.5, 0.81, None]

# ---- the x-ray board and its bones --------------------------------------------------------------------
BOARD_AT = (480, 455)
BOARD_LEFT, BOARD_TOP = BOARD_AT[0] - (A.BOARD_W + 20) / 2.0, BOARD_AT[1] + (A.BOARD_H + 20) / 2.0
GAPS_SVG = [((350, 95), 80), ((190, 95), 80), ((350, 222), 70), ((190, 222), 70)]  # bone i's gap on the board


def gap_centre(i):
    (x, y), _ = GAPS_SVG[i]
    return (BOARD_LEFT + x, BOARD_TOP - y)


BONE_HOME = [(551.87, 243.54), (384.31, 244.95), (681.44, 54.67), (786.51, 67.85)]
TRAY1 = (468, 244)
TRAY2 = (734, 76)
BONE_OFF = 420

# ---- painting --------------------------------------------------------------------------------------------
PALETTE_IN = (480, 562)
PALETTE_OUT = (480, 790)
PALETTE_SIZE = (600, 130)
CELL_X = [62 + 95.2 * i for i in range(6)]
BRUSH_REST = (326.95, 86)   # its whole length above the bottom edge
MORE_APPS = (890, 584)
