"""targets.md: every target of the difficulty curve with the figure measured for it."""

from . import targets


def _percent(value):
    return f"{value:.0f} %"


def targets_page(runs, levels, full_levels, steps, arenas, summaries):
    lines = ["| Target | Measured |", "|---|---|"]
    lines.append(_first_levels(levels))
    lines.append(_steps(steps))
    lines.append(_arenas(arenas))
    lines.append(_order(levels))
    lines.append(_campaigns(summaries))
    lines.append(_every_upgrade(full_levels))
    lines.append(_seconds(runs))
    return "\n".join(lines) + "\n"


def _first_levels(levels):
    average = targets.first_levels(levels, "Easy", "average", 12)
    novice = targets.first_levels(levels, "Easy", "novice", 4)
    return (f'| "average" ≥ 95 % of Easy 1–12, "novice" ≥ 60 % of Easy 1–4 | lowest level '
            f'{_percent(average)} and {_percent(novice)} |')


def _steps(steps):
    if steps.empty:
        return "| no drop > 25 points between neighbours | met: none |"
    counted = len(steps)
    if "seeds_100_drop" not in steps:
        return f"| no drop > 25 points between neighbours | {counted} steps at 20 seeds |"
    true = steps[steps["seeds_100_drop"] > targets.STEP_POINTS]
    fresh = steps[steps["fresh_20_drop"] > targets.STEP_POINTS]
    named = ", ".join(f"{r.difficulty} {r.skill} {r.from_level}→{r.to_level} "
                      f"({r.seeds_100_drop:.0f})" for r in true.itertuples())
    return (f"| no drop > 25 points between neighbours | {counted} steps at seeds 1–20; on "
            f"seeds 21–40 {len(fresh)} of them are over 25 again; on seeds 21–120 "
            f"{len(true)} are{': ' + named if named else ''} |")


def _arenas(dips):
    over = dips[dips["below_neighbours"] > targets.ARENA_POINTS]
    worst = dips.loc[dips["below_neighbours"].idxmax()] if len(dips) else None
    at_worst = (f"; at worst {worst.below_neighbours:.1f} below ({worst.difficulty} {worst.skill}, "
                f"level {worst.level})" if worst is not None else "")
    again = "".join(f"; {r.difficulty} {r.skill} {r.level} on seeds 21–120: "
                    f"{r.below_neighbours_at_100_seeds:.1f} below" for r in over.itertuples()
                    if r.below_neighbours_at_100_seeds == r.below_neighbours_at_100_seeds)
    return (f"| no arena > 30 below its neighbours | {len(over)} of {len(dips)} arena points at "
            f"seeds 1–20{at_worst}{again} |")


def _order(levels):
    found, compared = targets.reversals(levels)
    skill = found[found["kind"] == "skill"]
    difficulty = found[found["kind"] == "difficulty"]
    most = found["by"].max() if len(found) else 0
    return (f"| novice < average < expert, Easy > Normal > Hard > Insane | of {compared} "
            f"neighbouring pairs {len(skill)} skill and {len(difficulty)} difficulty pairs "
            f"reversed, by at most {most:.0f} points |")


def _campaigns(summaries):
    parts = []
    for row in summaries:
        mark = "met" if row["keeps_buying_until_150"] else "not met"
        parts.append(f"{row['campaign']}: {mark}, longest gap {row['longest_gap_until_150']}, last "
                     f"bought at {row['last_purchase_level']}, {row['upgrades']} upgrades, "
                     f"reached {row['last_level']} ({row['last_result']})")
    return "| an upgrade every 1–3 levels until level 150 | " + "; ".join(parts) + " |"


def _every_upgrade(full_levels):
    easy = full_levels[full_levels["difficulty"] == "Easy"]
    insane = full_levels[(full_levels["difficulty"] == "Insane") & (full_levels["level"] == 192)]
    easy_all = (easy["win_percent"] * easy["runs"]).sum() / max(1, easy["runs"].sum())
    last = insane["win_percent"].iloc[0] if len(insane) else float("nan")
    return (f"| every upgrade, expert: ≥ 20 % of chapter 16 on Easy, ≥ 5 % of level 192 on Insane | "
            f"{easy_all:.0f} % of chapter 16 (levels {easy['win_percent'].min():.0f}–"
            f"{easy['win_percent'].max():.0f} %), {last:.0f} % of level 192 |")


def _seconds(runs):
    by_chapter, by_level = targets.seconds(runs)
    return (f"| median game seconds per chapter 60–180, no level under 30 s | chapters "
            f"{by_chapter.min():.0f}–{by_chapter.max():.0f} s (shortest chapter "
            f"{by_chapter.idxmin()}, longest {by_chapter.idxmax()}); shortest level median "
            f"{by_level.min():.0f} s (level {by_level.idxmin()}) |")
