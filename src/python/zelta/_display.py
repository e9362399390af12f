"""Notebook display: small HTML tables, each quantity with its unit."""

import html
import math

ROWS_SHOWN = 5  # at each end of a long table


def number(value):
    """A value as a cell shows it."""
    if value is None:
        return "—"
    if isinstance(value, float):
        return "NaN" if math.isnan(value) else f"{value:.6g}"
    return str(value)


def fields_html(title, fields):
    """A table of (name, value, unit) lines under a title."""
    lines = [f"<table><caption>{html.escape(title)}</caption>",
             "<tr><th>quantity</th><th>value</th><th>unit</th></tr>"]
    for name, value, unit in fields:
        lines.append(f"<tr><td>{html.escape(name)}</td><td>{html.escape(number(value))}</td>"
                     f"<td>{html.escape(unit)}</td></tr>")
    lines.append("</table>")
    return "\n".join(lines)


def columns_html(title, columns, units=None):
    """A table of columns (name -> sequence), the unit after each name where `units`
    gives one; the first and last rows of a long one, with the number of rows."""
    names = list(columns)
    rows = len(columns[names[0]]) if names else 0
    shown = list(range(rows)) if rows <= 2 * ROWS_SHOWN else (
        list(range(ROWS_SHOWN)) + [None] + list(range(rows - ROWS_SHOWN, rows)))

    def head(name):
        unit = (units or {}).get(name)
        return html.escape(name + (f" [{unit}]" if unit and unit != "-" else ""))

    lines = [f"<table><caption>{html.escape(title)} ({rows} rows)</caption>",
             "<tr>" + "".join(f"<th>{head(n)}</th>" for n in names) + "</tr>"]
    for i in shown:
        if i is None:
            lines.append("<tr>" + "".join("<td>…</td>" for _ in names) + "</tr>")
            continue
        cells = []
        for n in names:
            v = columns[n][i]
            v = v.item() if hasattr(v, "item") else v
            cells.append(f"<td>{html.escape(number(v))}</td>")
        lines.append("<tr>" + "".join(cells) + "</tr>")
    lines.append("</table>")
    return "\n".join(lines)


def component_html(c):
    return fields_html(f"{c.index}: {c.name}", [
        ("index", c.index, "-"), ("Tc", c.Tc, "K"), ("Pc", c.Pc, "Pa"),
        ("Pc (as the file holds it)", c.Pc_torr, "torr"), ("om", c.om, "-"),
        ("Tm (melting point)", c.Tm, "K"), ("Mw", c.Mw, "g/mol")])


def table_html(table):
    header = table.header
    title = f"{header.get('kind_name', table.kind)}: {header.get('description') or ''}".rstrip(": ")
    parts = []
    fields = [(name, header.get(name), unit)
              for name, unit in (("Tc", "K"), ("Pc", "torr"), ("om", "-"), ("Mw", "g/mol"))
              if header.get(name) is not None]
    if fields:
        parts.append(fields_html("parameters", fields))
    parts.append(columns_html(title, table.data))
    return "\n".join(parts)


def grid_html(grid):
    from ._frames import GRID_COLUMNS, grid_units
    best = grid.best()
    columns = {name: getattr(grid, name) for name in GRID_COLUMNS}
    columns["best"] = ["best" if row is best else "" for row in grid.rows]
    return columns_html("fit over a grid of Tc", columns,
                        grid_units(grid.p_unit, grid.tc_unit, grid.pc_unit))


def fit_at_html(fit):
    from ._frames import POINT_COLUMNS, point_units
    p = fit.p_unit
    results = fields_html(f"fit at Tc = {fit.Tc:g} {fit.tc_unit}", [
        ("Tc", fit.Tc, fit.tc_unit), ("Pc", fit.Pc, fit.pc_unit), ("om", fit.om, "-"), ("C1", fit.C1, "-"),
        ("C2", fit.C2, "-"), ("N", fit.N, "-"), ("RMS1P", fit.RMS1P, "%"),
        ("AAD1P", fit.AAD1P, "%"), ("BIAS1P", fit.BIAS1P, "%"), ("RMSY", fit.RMSY, "ln P"),
        ("RMS1Y", fit.RMS1Y, "%"), ("RMSP", fit.RMSP, p),
        ("INFO", f"{fit.INFO}: {fit.info_text}", "-")])
    points = columns_html("points", {n: getattr(fit, n) for n in POINT_COLUMNS},
                          point_units(fit.t_unit, fit.p_unit))
    return results + "\n" + points


class _Cells:
    """A column of an estimate as columns_html reads it: a value a row, None where
    masked."""

    def __init__(self, column):
        import numpy
        self.values = numpy.ma.getdata(column)
        self.mask = numpy.ma.getmaskarray(column) if numpy.ma.isMaskedArray(column) else None

    def __len__(self):
        return len(self.values)

    def __getitem__(self, i):
        return None if self.mask is not None and self.mask[i] else self.values[i]


def estimate_html(result):
    """A scalar estimate as a table of its fields, each with its unit; an estimate over
    arrays as columns headed "name [unit]", a row an element of the broadcast."""
    import numpy
    units = result.units
    values = [getattr(result, name) for name in result._fields]
    if all(numpy.ndim(v) == 0 for v in values):
        return fields_html(result._title, [(name, v.item() if hasattr(v, "item") else v,
                                            units[name])
                                           for name, v in zip(result._fields, values)])
    from ._frames import estimate_columns
    columns, _, _ = estimate_columns(result)
    return columns_html(result._title, {n: _Cells(c) for n, c in columns.items()}, units)


def boiling_points_html(points):
    """The boiling points, a row a pressure (and an element of the broadcast)."""
    if not points:
        return "<table><caption>boiling points (0 rows)</caption></table>"
    from ._frames import estimate_columns
    import numpy
    parts = [estimate_columns(p)[0] for p in points]
    columns = {name: numpy.ma.concatenate([part[name] for part in parts])
                     if any(numpy.ma.isMaskedArray(part[name]) for part in parts)
                     else numpy.concatenate([part[name] for part in parts])
               for name in parts[0]}
    return columns_html("boiling points", {n: _Cells(c) for n, c in columns.items()},
                        points[0].units)
