"""The curve's targets: steps between neighbouring levels, arena dips, order of
skills and difficulties, and the campaigns' buying rhythm."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools" / "balance"))

import pandas as pd  # noqa: E402

from lab import campaign, targets  # noqa: E402


def curve(rates, difficulty="Hard", skill="average"):
    """A per-level table from {level: win rate}."""
    rows = [{"difficulty": difficulty, "skill": skill, "level": level, "win_rate": rate}
            for level, rate in rates.items()]
    frame = pd.DataFrame(rows)
    frame["difficulty"] = pd.Categorical(frame["difficulty"], targets.DIFFICULTIES, ordered=True)
    frame["skill"] = pd.Categorical(frame["skill"], targets.SKILLS, ordered=True)
    return frame


class StepTest(unittest.TestCase):
    def test_a_fall_of_more_than_twenty_five_points_to_the_next_level_is_a_step(self):
        cases = [
            ({30: 80, 31: 50}, [(30, "along the fall")]),
            ({30: 80, 31: 55}, []),                       # exactly 25 is no step
            ({30: 20, 31: 90}, []),                       # a rise is none
            ({30: 90, 32: 10}, []),                       # not neighbours
            ({44: 95, 45: 50}, [(44, "after an arena")]),
            ({43: 80, 44: 40}, [(43, "into an arena")]),
            ({96: 95, 97: 20}, [(96, "after an arena")]),  # the finale, then the loop
            ({101: 90, 102: 50}, [(101, "into a boss map")]),  # map 6 of the loop
        ]
        for rates, expected in cases:
            with self.subTest(rates=rates):
                found = targets.steps(curve(rates))
                self.assertEqual(list(zip(found["from_level"], found["where"])), expected)

    def test_steps_are_found_curve_by_curve(self):
        levels = pd.concat([curve({10: 90}, skill="novice"), curve({11: 10}, skill="expert")])
        self.assertTrue(targets.steps(levels).empty)

    def test_an_arena_is_measured_against_the_mean_of_its_neighbours(self):
        dips = targets.arena_dips(curve({43: 80, 44: 30, 45: 60, 46: 10, 140: 50, 141: 50}))
        self.assertEqual(dips.to_dict("records"), [
            {"difficulty": "Hard", "skill": "average", "level": 44, "win_percent": 30,
             "below_neighbours": 40.0},
            {"difficulty": "Hard", "skill": "average", "level": 140, "win_percent": 50,
             "below_neighbours": 0.0},
        ])

    def test_a_weaker_skill_or_a_harder_difficulty_winning_more_is_a_reversal(self):
        levels = pd.concat([
            curve({1: 50, 2: 90}, "Easy", "novice"), curve({1: 60, 2: 80}, "Easy", "average"),
            curve({1: 70, 2: 70}, "Normal", "average"),
        ])
        found, compared = targets.reversals(levels)
        self.assertEqual(compared, 4)
        self.assertEqual(
            sorted(zip(found["kind"], found["level"], found["by"])),
            [("difficulty", 1, 10), ("skill", 2, 10)])


def tries(*played):
    """Campaign rows from (level, result, upgrades bought before it)."""
    return [{"level": level, "result": result, "upgrades_bought": bought}
            for level, result, bought in played]


class CampaignTest(unittest.TestCase):
    def summary(self, rows):
        return campaign.summary(campaign.Campaign("Hard", "average"), rows)

    def test_the_longest_gap_counts_until_the_first_purchase_from_level_150_on(self):
        steady = [(level, "win", 1 if level % 3 == 0 else 0) for level in range(1, 193)]
        bought_out = [(level, "win", 1 if level % 2 == 0 and level < 137 else 0)
                      for level in range(1, 193)]
        stuck = [(level, "win", 1) for level in range(1, 149)] + [(149, "lose", 1)] * 12
        late = [(level, "win", 1 if level in (3, 6, 9, 160) else 0) for level in range(1, 193)]
        cases = [
            (steady, 3, True),
            (bought_out, 192 - 136, False),  # nothing more to buy from 137 on
            (stuck, 150 - 149, False),        # buying, but never reaches level 150
            (late, 160 - 9, False),
        ]
        for played, gap, met in cases:
            with self.subTest(gap=gap):
                found = self.summary(tries(*played))
                self.assertEqual(found["longest_gap_until_150"], gap)
                self.assertEqual(found["keeps_buying_until_150"], met)

    def test_upgrades_bought_before_a_level_that_turned_out_closed_count_at_the_stuck_level(self):
        rows = tries((1, "win", 0), (2, "win", 1), (3, "lose", 0), (3, "lose", 0))
        rows[-1]["upgrades_bought_after"] = 2
        found = self.summary(rows)
        self.assertEqual(found["upgrades"], 3)
        self.assertEqual(found["last_purchase_level"], 3)
        self.assertEqual(campaign.upgrades_by_level(rows), [(1, 0), (2, 1), (3, 1)])


if __name__ == "__main__":
    unittest.main()
