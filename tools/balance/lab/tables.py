"""The numbers of a report: results as a table, per-level and per-chapter figures,
cliffs between chapters and stalls at the time limit."""

import pandas as pd

from .plan import DIFFICULTIES, SKILLS, chapter_of

# A fall in win rate between neighbouring chapters that a player feels as a wall.
CLIFF_POINTS = 30

GROUP = ["variant", "difficulty", "skill"]


def results_frame(rows):
    frame = pd.DataFrame(rows)
    if frame.empty:
        return frame
    frame["chapter"] = frame["level"].map(chapter_of)
    frame["won"] = frame["result"] == "win"
    frame["stalled"] = frame["result"] == "timeout"
    # Every run starts from fresh save data, so what the store holds afterwards is
    # what the level earned: the oranges picked up and the level's reward.
    frame["earned"] = frame["balance"]
    frame["difficulty"] = pd.Categorical(frame["difficulty"], DIFFICULTIES, ordered=True)
    frame["skill"] = pd.Categorical(frame["skill"], SKILLS, ordered=True)
    return frame


def _figures(grouped):
    table = grouped.agg(
        runs=("result", "size"),
        wins=("won", "sum"),
        losses=("result", lambda r: int((r == "lose").sum())),
        stalls=("stalled", "sum"),
        game_seconds_mean=("game_seconds", "mean"),
        game_seconds_median=("game_seconds", "median"),
        game_seconds_max=("game_seconds", "max"),
        kills_mean=("kills", "mean"),
        damage_taken_mean=("damage_taken", "mean"),
        ultimates_mean=("ultimates_used", "mean"),
        oranges_collected_mean=("oranges_collected", "mean"),
        earned_mean=("earned", "mean"),
    )
    table.insert(2, "win_rate", 100.0 * table["wins"] / table["runs"])
    return table.reset_index()


def by_level(frame):
    """One row per variant, difficulty, skill and level."""
    table = _figures(frame.groupby(GROUP + ["level"], observed=True))
    table.insert(4, "chapter", table["level"].map(chapter_of))
    return table


def by_chapter(frame):
    return _figures(frame.groupby(GROUP + ["chapter"], observed=True))


def cliffs(chapters):
    """Falls of more than CLIFF_POINTS in win rate from a chapter to the next one."""
    found = []
    for (variant, difficulty, skill), rows in chapters.groupby(GROUP, observed=True):
        rate = dict(zip(rows["chapter"], rows["win_rate"]))
        for chapter in sorted(rate):
            after = rate.get(chapter + 1)
            if after is not None and rate[chapter] - after > CLIFF_POINTS:
                found.append(
                    {
                        "variant": variant,
                        "difficulty": difficulty,
                        "skill": skill,
                        "chapter": chapter,
                        "win_rate": rate[chapter],
                        "next_win_rate": after,
                        "drop": rate[chapter] - after,
                    }
                )
    return pd.DataFrame(
        found,
        columns=["variant", "difficulty", "skill", "chapter", "win_rate", "next_win_rate", "drop"],
    )


def stalls(frame):
    """Levels that ran into the time limit, with the seeds that did."""
    stalled = frame[frame["stalled"]]
    columns = GROUP + ["level", "seeds"]
    if stalled.empty:
        return pd.DataFrame(columns=columns)
    table = (
        stalled.groupby(GROUP + ["level"], observed=True)["seed"]
        .agg(lambda seeds: ", ".join(str(s) for s in sorted(seeds)))
        .reset_index()
        .rename(columns={"seed": "seeds"})
    )
    return table[columns]


def difference(levels, first, second):
    """Per difficulty, skill and level: the second variant's figures less the first's."""
    keys = ["difficulty", "skill", "level"]
    a = levels[levels["variant"] == first].set_index(keys)
    b = levels[levels["variant"] == second].set_index(keys)
    numbers = ["win_rate", "game_seconds_mean", "earned_mean", "stalls"]
    joined = a[numbers].join(b[numbers], how="inner", lsuffix="_" + first, rsuffix="_" + second)
    for name in numbers:
        joined[name + "_change"] = joined[name + "_" + second] - joined[name + "_" + first]
    return joined.reset_index()
