"""Upgrade prices as the game's upgrade panel asks them, for the report's economy plot.

The base prices are the fighter's (its PlayerControl fields in content/fighters, with
the component's own defaults), the growth is the variant's upgrade_price_growth or the
shipped value, and the price of the n-th upgrade is (growth x n + 1) x base in single
precision, rounded to whole oranges with halves to even, as the game pays it.
"""

import json
from pathlib import Path

import numpy as np

# PlayerControl's defaults where a fighter's content does not set a price.
STAT_PRICE_FIELDS = {
    "health": ("_healthUpPrice", 20),
    "weapon technique": ("_weaponTecUpPrice", 15),
    "punch": ("_punchUpgradePrice", 30),
    "kick": ("_kickUpgradePrice", 35),
}
SHIPPED_GROWTH = 0.15  # the analytics manager's default upgrade_price_growth


def fighter_base_prices(content_dir, fighter_id):
    """{stat: base price} of the fighter with roster id `fighter_id`, or None."""
    for path in sorted(Path(content_dir, "fighters").glob("*.json")):
        try:
            components = json.loads(path.read_text()).get("components", [])
        except (OSError, ValueError):
            continue
        for component in components:
            if component.get("type") == "PlayerControl" and component.get("_id") == fighter_id:
                return {
                    stat: int(component.get(name, default))
                    for stat, (name, default) in STAT_PRICE_FIELDS.items()
                }
    return None


def growth_of(remote):
    try:
        growth = float(remote.get("upgrade_price_growth", SHIPPED_GROWTH))
    except ValueError:
        return SHIPPED_GROWTH
    return max(growth, 0.0)  # the game counts a negative growth as 0


def price(base, count, growth):
    factor = np.float32(growth) * np.float32(count) + np.float32(1)
    value = np.float32(factor * np.float32(base))
    return int(np.round(np.float64(value)))  # numpy rounds halves to even


def round_costs(base_prices, growth, rounds):
    """Cumulative oranges for buying every stat once, twice, ... `rounds` times."""
    total, costs = 0, []
    for count in range(rounds):
        total += sum(price(base, count, growth) for base in base_prices.values())
        costs.append(total)
    return costs
