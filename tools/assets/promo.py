"""Scene files of the overlays: big banner, more-games pages, exit dialog and its backdrop,
and the photo frame of the snapshot."""

import scenefile as sf
from menus import pop
from scenefile import Timeline, node, panel_root, sprite

DIM = dict(scale=(60, 40))   # ui/dim.png is 16 x 16: this covers the 960 x 640 area


def big_banner():
    root = panel_root("BigBannerland")
    root.add(sprite("dim", "ui/dim.png", (480, 320), opacity=0, **DIM))
    root.add(sprite("frameBg", "promotion/art/bannerFrame.png", (480, 318)))
    root.add(sprite("white", "promotion/art/bannerDefault.png", (480, 322)))
    # the game moves the cross 90 units down when it opens the banner: this is 90 above its place
    root.add(sprite("cross", "ui/btnClose.png", (846, 558 + 90)))
    tl = Timeline()
    tl.anim("ShowAdd", 0, 30)
    tl.keys("dim", "opacity", [(0, 0), (14, 170), (40, 170), (56, 0)])
    for n in ("frameBg", "white"):
        pop(tl, n, 0, 1.06, length=24, from_scale=0.3)
        tl.keys(n, "opacity", [(0, 0), (10, 255)])
    pop(tl, "cross", 14, 1.25, length=16)
    tl.anim("Empty", 40, 60)
    for n in ("frameBg", "white", "cross"):
        tl.keys(n, "scale", [(40, [1, 1]), (46, [1.06, 1.06]), (58, [0, 0])])
    for n in ("dim", "frameBg", "white", "cross"):
        tl.keys(n, "visible", [(0, True), (60, False)])
    return sf.save("promotion/BigBannerland.csb", root, tl)


GRID = [(250, 408), (480, 408), (710, 408), (250, 222), (480, 222), (710, 222)]


def more_apps():
    root = panel_root("moreappPromotionland")
    root.add(sprite("dim", "ui/dim.png", (480, 320), opacity=170, **DIM))
    root.add(sprite("board", "promotion/art/moreBoard.png", (480, 318)))
    for i in range(11):
        x, y = GRID[i % 6] if i < 6 else GRID[i - 6]
        ad = root.add(sprite("exitAd_%d" % i, "promotion/art/thumb%d.png" % i, (x, y)))
        ad.add(sprite("frame", "promotion/art/thumbFrame.png", (96, 71)))
    root.add(sprite("backbtn", "ui/btnBack.png", (62, 318)))
    root.add(sprite("nextbtn", "ui/btnForward.png", (898, 318)))
    root.add(sprite("crossbtn", "ui/btnClose.png", (892, 578)))
    tl = Timeline()
    tl.anim("showScreen", 0, 30)
    tl.anim("nextScreen", 40, 70)
    tl.anim("Empty", 80, 100)
    # the backdrop, board and cross key only "Empty": going back to the first page must not
    # make them flicker or pop again
    tl.keys("dim", "opacity", [(80, 170), (96, 0)])
    tl.keys("board", "scale", [(80, [1, 1]), (96, [0, 0])])
    tl.keys("crossbtn", "scale", [(80, [1, 1]), (92, [0, 0])])
    for i in range(11):
        first = i < 6
        n = "exitAd_%d" % i
        slot = i if first else i - 6
        start = (4 if first else 42) + slot * 2   # every pop ends within its page's animation
        pop(tl, n, start, 1.1, length=16)
        # visible on its own page only; everything hides for "Empty"
        tl.keys(n, "visible", [(0, first), (40, not first), (80, False)])
    tl.keys("nextbtn", "visible", [(0, True), (40, False), (80, False)])
    tl.keys("backbtn", "visible", [(0, False), (40, True), (80, False)])
    pop(tl, "nextbtn", 14, 1.2, length=16)
    pop(tl, "backbtn", 48, 1.2, length=16)
    tl.keys("crossbtn", "visible", [(0, True), (100, False)])
    tl.keys("board", "visible", [(0, True), (100, False)])
    tl.keys("dim", "visible", [(0, True), (100, False)])
    return sf.save("promotion/moreappPromotionland.csb", root, tl)


def exit_menu():
    root = panel_root("exitMenu")
    text = root.add(sprite("text", "exit/board.png", (480, 1000)))
    text.add(sprite("yes", "ui/btnYes.png", (160, 86)))
    text.add(sprite("no", "ui/btnNo.png", (340, 86)))
    tl = Timeline()
    tl.anim("exitIn", 0, 30)
    tl.keys("text", "position", [(0, [480, 1000]), (20, [480, 300]), (26, [480, 334]), (30, [480, 320])])
    tl.anim("exitOut", 40, 60)
    tl.keys("text", "position", [(40, [480, 320]), (46, [480, 350]), (60, [480, 1000])])
    return sf.save("scenes/exitMenu.csb", root, tl)


def black():
    root = panel_root("black")
    root.add(sprite("dim", "ui/dim.png", (480, 320), opacity=150, **DIM))
    return sf.save("Armatures/black.csb", root)


def snapshot():
    root = panel_root("snapShot")
    frame = root.add(sprite("frame", "snap/frame.png", (480, -420)))
    frame.add(sprite("pic", "snap/placeholder.png", (280, 250)))
    frame.add(sprite("save", "ui/btnSave.png", (196, 46), scale=1.5))
    frame.add(sprite("cross", "ui/btnCloseSmall.png", (364, 46), scale=1.2))
    tl = Timeline()
    tl.anim("snap", 0, 40)
    tl.keys("frame", "position", [(0, [480, -420]), (26, [480, 350]), (34, [480, 322]), (40, [480, 330])])
    tl.keys("frame", "rotation", [(0, -12), (26, 4), (34, -1), (40, 0)])
    tl.anim("snapOut", 50, 80)
    tl.keys("frame", "position", [(50, [480, 330]), (58, [480, 360]), (80, [480, -420])])
    tl.keys("frame", "rotation", [(50, 0), (80, 14)])
    return sf.save("scenes/snapShot.csb", root, tl)


def build(pool):
    big_banner()
    more_apps()
    exit_menu()
    black()
    snapshot()
