"""The difficulty curve's targets, measured on a sweep's per-level table.

A curve is one difficulty and skill's win rate by level. A step is a fall of more
than STEP_POINTS between neighbouring levels; an arena dip is a special boss arena
won more than ARENA_POINTS less often than the mean of the levels beside it.
"""

import pandas as pd

from .plan import DIFFICULTIES, LAST_LEVEL, LEVELS_PER_CHAPTER, SKILLS

STEP_POINTS = 25
ARENA_POINTS = 30
DESIGNED_MAPS = 96
ARENA_MAPS = (20, 44, 68, 92, 96)
BOSS_SLOTS = (5, 11)  # the sixth and twelfth map of a group of twelve


def base_map(level):
    return (level - 1) % DESIGNED_MAPS + 1


def is_arena(level):
    return base_map(level) in ARENA_MAPS


def where(level):
    """What a step into `level` follows, in the designers' words."""
    if is_arena(level - 1):
        return "after an arena"
    if is_arena(level):
        return "into an arena"
    if (base_map(level) - 1) % LEVELS_PER_CHAPTER in BOSS_SLOTS:
        return "into a boss map"
    if level == DESIGNED_MAPS + 1:
        return "into the loop"
    return "along the fall"


def curves(levels):
    """{(difficulty, skill): {level: win rate}} of a per-level table."""
    found = {}
    for (difficulty, skill), rows in levels.groupby(["difficulty", "skill"], observed=True):
        found[(str(difficulty), str(skill))] = dict(zip(rows["level"], rows["win_rate"]))
    return found


def steps(levels, points=STEP_POINTS):
    """Every fall of more than `points` from a level to the next, curve by curve."""
    rows = []
    for (difficulty, skill), rate in curves(levels).items():
        for level in sorted(rate):
            after = rate.get(level + 1)
            if after is not None and rate[level] - after > points:
                rows.append({
                    "difficulty": difficulty, "skill": skill, "from_level": level,
                    "to_level": level + 1, "win_percent_from": rate[level],
                    "win_percent_to": after, "drop": rate[level] - after,
                    "where": where(level + 1),
                })
    return pd.DataFrame(rows, columns=[
        "difficulty", "skill", "from_level", "to_level", "win_percent_from",
        "win_percent_to", "drop", "where"])


def arena_dips(levels):
    """Each arena level with how far it lies below the mean of its two neighbours."""
    rows = []
    for (difficulty, skill), rate in curves(levels).items():
        for level in sorted(rate):
            if not is_arena(level):
                continue
            beside = [rate[n] for n in (level - 1, level + 1) if n in rate]
            if beside:
                below = sum(beside) / len(beside) - rate[level]
                rows.append({"difficulty": difficulty, "skill": skill, "level": level,
                             "win_percent": rate[level], "below_neighbours": below})
    return pd.DataFrame(rows, columns=["difficulty", "skill", "level", "win_percent",
                                       "below_neighbours"])


def reversals(levels):
    """Pairs out of order: a weaker skill or a harder difficulty winning more, by how much."""
    rate = curves(levels)
    found = []
    pairs = [("skill", d, lo, hi) for d in DIFFICULTIES for lo, hi in zip(SKILLS, SKILLS[1:])]
    pairs += [("difficulty", s, easy, hard) for s in SKILLS
              for easy, hard in zip(DIFFICULTIES, DIFFICULTIES[1:])]
    compared = 0
    for kind, fixed, weaker, stronger in pairs:
        if kind == "skill":
            low, high = rate.get((fixed, weaker), {}), rate.get((fixed, stronger), {})
        else:  # the harder difficulty stands for the weaker side
            low, high = rate.get((stronger, fixed), {}), rate.get((weaker, fixed), {})
        for level in sorted(set(low) & set(high)):
            compared += 1
            if low[level] > high[level]:
                found.append({"kind": kind, "fixed": fixed, "weaker": weaker,
                              "stronger": stronger, "level": level,
                              "by": low[level] - high[level]})
    return pd.DataFrame(found, columns=["kind", "fixed", "weaker", "stronger", "level", "by"]), compared


def seconds(frame):
    """Median game seconds of every run by chapter, and the lowest level median."""
    by_chapter = frame.groupby("chapter")["game_seconds"].median()
    by_level = frame.groupby("level")["game_seconds"].median()
    return by_chapter, by_level


def first_levels(levels, difficulty, skill, last):
    table = levels[(levels["difficulty"] == difficulty) & (levels["skill"] == skill)
                   & (levels["level"] <= last)]
    return table["win_rate"].min() if len(table) else float("nan")


def chapter_of_last(level=LAST_LEVEL):
    return (level - 1) // LEVELS_PER_CHAPTER + 1
