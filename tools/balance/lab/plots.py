"""The report's pictures, each written as a PNG and named by what it shows."""

import matplotlib

matplotlib.use("Agg")  # files only, no display

import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

from . import economy  # noqa: E402
from .plan import LEVELS_PER_CHAPTER  # noqa: E402

DIFFICULTY_COLOURS = {"Easy": "#2ca02c", "Normal": "#1f77b4", "Hard": "#ff7f0e", "Insane": "#d62728"}
SKILL_STYLES = {"novice": ":", "average": "-", "expert": "--"}


def _save(figure, folder, name):
    figure.tight_layout()
    figure.savefig(folder / name, dpi=90)
    plt.close(figure)
    return name


def _chapter_lines(axes, levels):
    for edge in range(LEVELS_PER_CHAPTER, max(levels) + 1, LEVELS_PER_CHAPTER):
        axes.axvline(edge + 0.5, color="#dddddd", linewidth=0.8, zorder=0)


def _win_rate_lines(axes, table, title):
    for (difficulty, skill), rows in table.groupby(["difficulty", "skill"], observed=True):
        axes.plot(
            rows["level"],
            rows["win_rate"],
            SKILL_STYLES.get(skill, "-"),
            marker="." if len(rows) < 60 else None,
            color=DIFFICULTY_COLOURS.get(difficulty),
            label=f"{difficulty}, {skill}",
        )
    _chapter_lines(axes, table["level"])
    axes.set_ylim(-5, 105)
    axes.set_xlabel("level")
    axes.set_ylabel("win rate %")
    axes.set_title(title)
    axes.legend(fontsize="small", loc="lower left")


def win_rate_by_level(levels, variant, folder):
    figure, axes = plt.subplots(figsize=(11, 4))
    _win_rate_lines(axes, levels[levels["variant"] == variant], f"win rate by level — {variant}")
    return _save(figure, folder, f"win_rate_{variant}.png")


def heat_map(levels, variant, folder):
    table = levels[levels["variant"] == variant]
    grid = table.pivot_table(
        index=["difficulty", "skill"], columns="level", values="win_rate", observed=True
    )
    figure, axes = plt.subplots(figsize=(11, 1.2 + 0.45 * len(grid)))
    image = axes.imshow(
        grid.to_numpy(), aspect="auto", cmap="RdYlGn", vmin=0, vmax=100, interpolation="nearest"
    )
    axes.set_yticks(range(len(grid)), [f"{d}, {s}" for d, s in grid.index])
    ticks = [i for i, level in enumerate(grid.columns) if level % LEVELS_PER_CHAPTER == 1]
    axes.set_xticks(ticks, [str(grid.columns[i]) for i in ticks])
    axes.set_xlabel("level (ticks at each chapter's first)")
    axes.set_title(f"win rate %, level × difficulty — {variant}")
    figure.colorbar(image, ax=axes, fraction=0.03)
    return _save(figure, folder, f"heat_map_{variant}.png")


def seconds_by_chapter(frame, variant, folder):
    runs = frame[frame["variant"] == variant]
    difficulties = list(runs["difficulty"].cat.remove_unused_categories().cat.categories)
    chapters = sorted(runs["chapter"].unique())
    figure, axes = plt.subplots(figsize=(11, 4))
    width = 0.8 / max(1, len(difficulties))
    for i, difficulty in enumerate(difficulties):
        data = [
            runs[(runs["difficulty"] == difficulty) & (runs["chapter"] == c)]["game_seconds"]
            for c in chapters
        ]
        positions = np.arange(len(chapters)) + (i - (len(difficulties) - 1) / 2) * width
        boxes = axes.boxplot(
            data, positions=positions, widths=width * 0.9, patch_artist=True, showfliers=True
        )
        for box in boxes["boxes"]:
            box.set_facecolor(DIFFICULTY_COLOURS.get(difficulty))
            box.set_alpha(0.6)
        axes.plot([], [], color=DIFFICULTY_COLOURS.get(difficulty), linewidth=6, label=difficulty)
    axes.set_xticks(range(len(chapters)), [str(c) for c in chapters])
    axes.set_xlabel("chapter")
    axes.set_ylabel("game seconds per level")
    axes.set_title(f"level length by chapter — {variant}")
    axes.legend(fontsize="small")
    return _save(figure, folder, f"seconds_by_chapter_{variant}.png")


def oranges_against_prices(levels, variant, remote, base_prices, folder):
    table = levels[levels["variant"] == variant]
    per_level = table.groupby(["difficulty", "level"], observed=True)["earned_mean"].mean()
    figure, (left, right) = plt.subplots(1, 2, figsize=(12, 4))
    growth = economy.growth_of(remote)
    for difficulty, earned in per_level.groupby(level=0, observed=True):
        levels_played = earned.index.get_level_values(1)
        colour = DIFFICULTY_COLOURS.get(difficulty)
        left.plot(levels_played, earned.to_numpy(), color=colour, label=difficulty)
        right.plot(levels_played, np.cumsum(earned.to_numpy()), color=colour, label=difficulty)
    if base_prices:
        for stat, base in base_prices.items():
            left.axhline(base, color="#888888", linewidth=0.8, linestyle="--")
            left.annotate(f"first {stat} upgrade {base}", (0.01, base), xycoords=("axes fraction", "data"),
                          fontsize="x-small", color="#555555", va="bottom")
        top = right.get_ylim()[1]
        for rounds, cost in enumerate(economy.round_costs(base_prices, growth, 40), 1):
            if cost > top:
                break
            right.axhline(cost, color="#bbbbbb", linewidth=0.7, linestyle="--", zorder=0)
            if rounds % 5 == 0 or rounds <= 2:
                right.annotate(f"every stat ×{rounds}", (0.01, cost), xycoords=("axes fraction", "data"),
                               fontsize="x-small", color="#555555", va="bottom")
    left.set_title(f"oranges earned per level — {variant}")
    left.set_xlabel("level")
    left.set_ylabel("oranges (mean of runs)")
    right.set_title(f"summed oranges against upgrade rounds (growth {growth:g})")
    right.set_xlabel("level")
    right.set_ylabel("oranges, summed over levels")
    left.legend(fontsize="small")
    return _save(figure, folder, f"oranges_{variant}.png")


def compare(levels, changes, first, second, folder):
    figure, axes = plt.subplots(1, 3, figsize=(15, 4), sharex=True)
    _win_rate_lines(axes[0], levels[levels["variant"] == first], f"win rate — {first}")
    _win_rate_lines(axes[1], levels[levels["variant"] == second], f"win rate — {second}")
    for (difficulty, skill), rows in changes.groupby(["difficulty", "skill"], observed=True):
        axes[2].plot(
            rows["level"],
            rows["win_rate_change"],
            SKILL_STYLES.get(skill, "-"),
            color=DIFFICULTY_COLOURS.get(difficulty),
            label=f"{difficulty}, {skill}",
        )
    axes[2].axhline(0, color="black", linewidth=0.8)
    _chapter_lines(axes[2], changes["level"] if len(changes) else [1])
    axes[2].set_ylim(-105, 105)
    axes[2].set_title(f"{second} − {first}, win rate points")
    axes[2].set_xlabel("level")
    axes[2].legend(fontsize="small", loc="lower left")
    return _save(figure, folder, f"compare_{first}_{second}.png")


def win_rate_panels(levels, folder, name="win_rate_by_level.png"):
    """One panel per difficulty, a line per skill: the shipped curves at a glance."""
    difficulties = list(levels["difficulty"].cat.remove_unused_categories().cat.categories)
    figure, panels = plt.subplots(len(difficulties), 1, figsize=(12, 2.6 * len(difficulties)), sharex=True)
    for axes, difficulty in zip(np.atleast_1d(panels), difficulties):
        table = levels[levels["difficulty"] == difficulty]
        for skill, rows in table.groupby("skill", observed=True):
            axes.plot(rows["level"], rows["win_rate"], SKILL_STYLES.get(skill, "-"),
                      color=DIFFICULTY_COLOURS.get(difficulty), label=str(skill))
        _chapter_lines(axes, table["level"])
        axes.set_ylim(-5, 105)
        axes.set_ylabel("win rate %")
        axes.set_title(difficulty, loc="left", fontsize="medium")
        axes.legend(fontsize="small", loc="upper right")
    axes.set_xlabel("level")
    return _save(figure, folder, name)


def skill_heat_map(levels, skill, folder, name):
    """Difficulties by level for one skill."""
    table = levels[levels["skill"] == skill]
    grid = table.pivot_table(index="difficulty", columns="level", values="win_rate", observed=True)
    figure, axes = plt.subplots(figsize=(12, 2.6))
    image = axes.imshow(grid.to_numpy(), aspect="auto", cmap="RdYlGn", vmin=0, vmax=100,
                        interpolation="nearest")
    axes.set_yticks(range(len(grid)), [str(d) for d in grid.index])
    ticks = [i for i, level in enumerate(grid.columns) if level % LEVELS_PER_CHAPTER == 1]
    axes.set_xticks(ticks, [str(grid.columns[i]) for i in ticks])
    axes.set_xlabel("level (ticks at each chapter's first)")
    axes.set_title(f'win rate %, "{skill}" without upgrades')
    figure.colorbar(image, ax=axes, fraction=0.03)
    return _save(figure, folder, name)


def all_seconds_by_chapter(frame, folder, name="seconds_by_chapter.png"):
    """Game seconds of every run by chapter, one box per difficulty, under `name`."""
    written = seconds_by_chapter(frame.assign(variant="all"), "all", folder)
    (folder / written).replace(folder / name)
    return name


def campaign_upgrades(owned_by_campaign, folder, name="campaign_upgrades.png"):
    """Upgrades owned at each level's first start, one line per campaign."""
    figure, axes = plt.subplots(figsize=(11, 4))
    for label, points in owned_by_campaign.items():
        levels_played = [level for level, _ in points]
        owned = [count for _, count in points]
        difficulty = next((d for d in DIFFICULTY_COLOURS if d in label), None)
        style = "--" if "expert" in label else "-"
        axes.plot(levels_played, owned, style, color=DIFFICULTY_COLOURS.get(difficulty), label=label,
                  linewidth=1)
    axes.axvline(150, color="#888888", linewidth=0.8, linestyle=":")
    axes.set_xlabel("level")
    axes.set_ylabel("upgrades owned")
    axes.set_title("campaigns: upgrades bought as the oranges allow")
    axes.legend(fontsize="x-small", ncol=2, loc="lower right")
    return _save(figure, folder, name)
