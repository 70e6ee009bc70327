"""The report's HTML page: what needs a designer's eye first, then the pictures."""

import html

STYLE = """
body { font-family: sans-serif; margin: 2em; max-width: 1400px; color: #222; }
h1 { margin-bottom: 0.2em; } .facts { color: #555; margin-top: 0; }
.warn { background: #fff3f0; border-left: 4px solid #d62728; padding: 0.5em 1em; }
.fine { background: #f0fff3; border-left: 4px solid #2ca02c; padding: 0.5em 1em; }
table { border-collapse: collapse; font-size: 0.9em; margin: 0.5em 0 1em; }
td, th { border: 1px solid #ccc; padding: 0.2em 0.6em; text-align: right; }
th { background: #f4f4f4; } img { max-width: 100%; display: block; margin: 0.5em 0 1.5em; }
"""


def _table(frame, columns, formats=None):
    formats = formats or {}
    head = "".join(f"<th>{html.escape(c)}</th>" for c in columns)
    rows = []
    for _, row in frame.iterrows():
        cells = "".join(
            f"<td>{html.escape(formats.get(c, '{}').format(row[c]))}</td>" for c in columns
        )
        rows.append(f"<tr>{cells}</tr>")
    return f"<table><tr>{head}</tr>{''.join(rows)}</table>"


def _section(title, problems, empty_text, body):
    kind = "warn" if problems else "fine"
    return f"<h2>{html.escape(title)}</h2><div class='{kind}'>{body if problems else empty_text}</div>"


def write_page(path, facts, cliffs, stalls, missing, pictures, csv_files):
    parts = [
        "<!doctype html><html><head><meta charset='utf-8'><title>Balance report</title>",
        f"<style>{STYLE}</style></head><body>",
        "<h1>Balance report</h1>",
        f"<p class='facts'>{html.escape(facts)}</p>",
    ]
    if missing:
        parts.append(
            f"<div class='warn'>{missing} planned runs have no result (failed or not yet run): "
            "<code>tools/balance/run --out … --resume</code> plays them.</div>"
        )
    parts.append(
        _section(
            "Cliffs: a fall of more than 30 win-rate points into the next chapter",
            len(cliffs),
            "None.",
            _table(
                cliffs,
                ["variant", "difficulty", "skill", "chapter", "win_rate", "next_win_rate", "drop"],
                {"win_rate": "{:.0f}%", "next_win_rate": "{:.0f}%", "drop": "{:.0f}"},
            ),
        )
    )
    parts.append(
        _section(
            "Stalls: levels that ran into the time limit",
            len(stalls),
            "None.",
            _table(stalls, ["variant", "difficulty", "skill", "level", "seeds"]),
        )
    )
    for title, name in pictures:
        parts.append(f"<h2>{html.escape(title)}</h2><img src='{html.escape(name)}' alt='{html.escape(title)}'>")
    links = " · ".join(f"<a href='{html.escape(n)}'>{html.escape(n)}</a>" for n in csv_files)
    parts.append(f"<h2>Numbers</h2><p>{links}</p></body></html>")
    path.write_text("\n".join(parts))
