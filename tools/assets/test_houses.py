#!/usr/bin/env python3
"""The selection's houses for orders other than the shipped one: a new activity gets a house
that fits the meadow without an edit to the tables, and the known ones keep theirs."""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True

import activities  # noqa: E402
import houses as H  # noqa: E402
import menus  # noqa: E402

SHIPPED = ["wakeup", "treatment", "eating", "dressup"]


def order(names):
    return [{"number": i + 1, "name": n, "layer": "GamePlayScene" + n} for i, n in enumerate(names)]


def on_screen(box):
    return box[0] >= 0 and box[1] >= 0 and box[2] <= H.SCREEN[0] and box[3] <= H.SCREEN[1]


class Houses(unittest.TestCase):
    def test_known_activities_keep_their_look_and_spot_whatever_their_number(self):
        for names in (SHIPPED, ["bath"] + SHIPPED[::-1]):
            for number, h in enumerate(H.houses(order(names)), 1):
                self.assertEqual((h.number, h.node, h.picture), (number, "house%d" % number,
                                                                 "selection/house%d.png" % number))
                if h.name in SHIPPED:
                    self.assertIs(h.look, H.LOOKS[h.name])
                    self.assertEqual(h.spot, H.SPOTS[h.name])

    def test_new_activities_get_houses_of_their_own_that_fit_the_meadow(self):
        for extra in range(1, len(H.SPARE_SPOTS) + 1):
            hs = H.houses(order(SHIPPED + ["new%d" % i for i in range(extra)]))
            new = hs[len(SHIPPED):]
            self.assertEqual(len({h.spot for h in new}), extra)
            self.assertEqual(len({h.look for h in new}), min(extra, len(H.SPARE_LOOKS)))
            self.assertFalse({h.look for h in new} & set(H.LOOKS.values()))
            for h in new:
                box = H.tap_box(h)
                self.assertTrue(on_screen(box), (h.name, box))
                for other in hs:
                    if other is not h:
                        self.assertFalse(H.overlap(box, H.tap_box(other)), (h.name, other.name))
                for clear in H.KEEP_CLEAR:
                    self.assertFalse(H.overlap(box, clear), h.name)

    def test_an_activity_past_the_spare_spots_is_named_in_the_error(self):
        names = SHIPPED + ["new%d" % i for i in range(len(H.SPARE_SPOTS) + 1)]
        with self.assertRaisesRegex(ValueError, r"house %d \(new%d\)" % (len(names), len(H.SPARE_SPOTS))):
            H.houses(order(names))

    def test_every_house_bounces_in_its_own_turn_at_its_own_scale(self):
        hs = H.houses(order(SHIPPED + ["bath"]))
        root, tl = menus.selection_scene(hs)
        anims = {n: (s, e) for n, s, e in tl.animations}
        start, end = anims["ButtonAni"]
        self.assertEqual((start, end), (0, menus.BOUNCE * len(hs)))
        self.assertGreater(anims["BirdAni"][0], end)  # the bird's timeline never moves a house
        for i, h in enumerate(hs):
            self.assertEqual(root.child(h.node).props["scale"], h.spot.scale)
            keys = tl.tracks[(h.node, "scale")]
            turn = range(i * menus.BOUNCE, (i + 1) * menus.BOUNCE)
            for f in range(start, end + 1):
                at_rest = tl.value_at(keys, f) == [h.spot.scale] * 2
                if f not in turn:
                    self.assertTrue(at_rest, (h.node, f))
            self.assertFalse(all(tl.value_at(keys, f) == [h.spot.scale] * 2 for f in turn), h.node)
            peak = max(tl.value_at(keys, f)[0] for f in turn)
            self.assertAlmostEqual(peak, 1.07 * h.spot.scale, places=3)


class ActivityList(unittest.TestCase):
    def test_a_broken_list_is_refused_with_its_reason(self):
        cases = [([1, 3], ["a", "b"], "numbered 1, 2"),
                 ([2, 1], ["a", "b"], "numbered 1, 2"),
                 ([1, 2, 3], ["a", "b", "a"], "a listed twice")]
        for numbers, names, reason in cases:
            with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
                json.dump({"activities": [{"number": n, "name": m, "layer": "L"} for n, m in zip(numbers, names)]},
                          f)
            try:
                with self.assertRaisesRegex(ValueError, reason):
                    activities._load(f.name)
            finally:
                os.remove(f.name)


if __name__ == "__main__":
    unittest.main()
