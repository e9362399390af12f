"""Figures drawn with matplotlib, as `zelta plot` draws them: the same titles, axis labels
and units. matplotlib is optional: it is imported only here, when a figure is asked for,
and its absence is said in words."""


class _Numpy:
    """numpy, imported at its first use: `import zelta` itself does not wait for it."""

    def __getattr__(self, name):
        import numpy as module
        return getattr(module, name)


numpy = _Numpy()


def pyplot():
    """matplotlib.pyplot, or ImportError saying what to install."""
    try:
        import matplotlib.pyplot as module
    except ImportError as e:
        raise ImportError("plot() needs matplotlib, which is not installed "
                          "(Debian: python3-matplotlib; pip: matplotlib)") from e
    return module


def axes(ax, panels=1):
    """The axes to draw on: those given, else new ones (`panels` one above the other)."""
    if ax is not None:
        return ax
    figure, made = pyplot().subplots(panels, 1, figsize=(7, 4 * panels), squeeze=False)
    figure.set_layout_engine("constrained")
    return made[:, 0] if panels > 1 else made[0, 0]


def by_set(ax, x, y, sets, style, word="set"):
    """The points of each set id (or weight), in the order they first come, each with
    its label."""
    sets = numpy.asarray(sets)
    for s in dict.fromkeys(sets.tolist()):
        chosen = sets == s
        ax.plot(numpy.asarray(x)[chosen], numpy.asarray(y)[chosen], style, ms=4,
                label=f"{word} {s:g}")


def plot_table(table, ax=None):
    """A file as `zelta plot` draws it: a table's curve, a deviation file's or a data
    file's points by set, a statistics file's bars, a fit report's grid and deviations."""
    kind = table.kind
    if kind == "zelta_dat":
        raise ValueError("ZELTA.DAT has no curve of its own; draw a component's, "
                         "for example with zelta.component(7).vapour_pressure")
    if kind == "fit_report":
        return plot_report(table, ax)
    if kind == "statistics":
        return plot_statistics(table, ax)
    ax = axes(ax)
    names = table.columns
    x, y = table[names[0]], table[names[1]]
    description = table.header.get("description") or ""
    if kind in ("vp_table", "hv_table"):
        ax.plot(x, y, "o-", ms=3, label=description)
        ax.set_title(description)
    else:
        by_set(ax, x, y, table[names[2]], "o")
        if kind in ("vp_deviation", "hv_deviation"):
            ax.axhline(0, ls="--", color="black", lw=1)
        # As zelta plot titles a data file: its description line alone.
        ax.set_title(description)
    ax.set_xlabel(names[0])
    ax.set_ylabel(names[1] + (" [%]" if table.header.get("relative") else ""))
    ax.legend(loc="best")
    return ax


def plot_statistics(table, ax=None):
    ax = axes(ax)
    ids = [str(i) if i != 0 else "all" for i in table["Set ID"].tolist()]
    place = numpy.arange(len(ids))
    for k, name in enumerate(("RMS", "AAD", "BIAS")):
        ax.bar(place + (k - 1) * 0.26, table[name], 0.26, label=name)
    ax.set_xticks(place, ids)
    ax.set_title("statistics of the deviation file")
    ax.set_xlabel("set identifier")
    ax.set_ylabel("RMS, AAD and BIAS")
    ax.legend(loc="best")
    return ax


def plot_grid_columns(ax, tc, rms, best_tc, label="grid", unit="K"):
    ax.plot(tc, rms, "o-", ms=4, label=label)
    if best_tc is not None:
        ax.axvline(best_tc, ls="--", lw=2, color="black", label=f"best Tc = {best_tc:.3f} {unit}")
    ax.set_xlabel(f"Tc [{unit}]")
    ax.set_ylabel("RMS1P [%]")
    ax.legend(loc="best")


def plot_grid(grid, ax=None):
    """RMS1P [%] against Tc [K] over the grid, the best Tc marked."""
    ax = axes(ax)
    best = grid.best()
    plot_grid_columns(ax, grid.Tc, grid.RMS1P, None if best is None else best.Tc,
                      unit=grid.tc_unit)
    ax.set_title("RMS1P over the grid of Tc")
    return ax


def plot_report(table, ax=None):
    """A fit report: RMS1P against Tc for each grid, the chosen Tc marked; the deviations
    of the final pass when the report lists its points."""
    fit = table.header.get("fit") or {}
    has_points = len(table) > 0 and "% Pdev" in table.columns
    ax = axes(ax, 2 if has_points else 1)
    top = ax[0] if has_points else ax
    grid = table.grid or {}
    numbers = numpy.asarray(grid.get("Grid", []))
    names = list(grid)
    tc_name = next((n for n in names if n.startswith("Tc")), None)
    rms_name = next((n for n in names if n.startswith("RMS1P")), None)
    for g in dict.fromkeys(numbers.tolist()):
        chosen = numbers == g
        top.plot(numpy.asarray(grid[tc_name])[chosen], numpy.asarray(grid[rms_name])[chosen],
                 "o-", ms=4, label=f"grid {g}")
    if fit.get("Tc") is not None:
        top.axvline(fit["Tc"], ls="--", lw=2, color="black",
                    label=f"chosen Tc = {fit['Tc']:.3f} K")
    top.set_title(table.header.get("description") or "fit report")
    top.set_xlabel("Tc [K]")
    top.set_ylabel("RMS1P [%]")
    top.legend(loc="best")
    if has_points:
        t_name = table.columns[0]
        by_set(ax[1], table[t_name], table["% Pdev"], table["WT"], "o", "weight")
        ax[1].axhline(0, ls="--", color="black", lw=1)
        nan = float("nan")
        pc_name = next((n for n in names if n.startswith("Pc")), "Pc")
        pc_unit = pc_name[2:].strip(" []")
        ax[1].set_title(f"% Pdev at Tc = {fit.get('Tc') or nan:.3f} K, "
                        f"Pc = {fit.get('Pc') or nan:.0f} {pc_unit}, "
                        f"om = {fit.get('om') or nan:.5f}".replace("  ", " "))
        ax[1].set_xlabel(t_name)
        ax[1].set_ylabel("% Pdev")
        ax[1].legend(loc="best")
    return ax


def plot_fit_at(fit, ax=None):
    """The data against the fitted curve, and the deviations 100(Calc-Exp)/Exp [%] of each
    point. `ax` is a pair of axes, or one for the first panel alone."""
    from . import vapour_pressure
    if ax is None:
        ax = axes(None, 2)
    pair = ax if isinstance(ax, (list, tuple, numpy.ndarray)) else (ax,)
    top = pair[0]
    t_unit, p_unit = fit.t_unit, fit.p_unit
    by_set(top, fit.T, fit.P, fit.set_id, "o")
    curve_t = numpy.linspace(numpy.min(fit.T), numpy.max(fit.T), 200)
    curve = vapour_pressure(curve_t, fit.Tc, fit.Pc, fit.om, t_unit=t_unit, p_unit=p_unit,
                            tc_unit=fit.tc_unit, pc_unit=fit.pc_unit)
    top.plot(curve_t, curve, "-", lw=2, color="#303030", label="fitted correlation")
    top.set_title(f"fit at Tc = {fit.Tc:.3f} {fit.tc_unit}, Pc = {fit.Pc:.6g} {fit.pc_unit}, "
                  f"om = {fit.om:.5f}")
    top.set_xlabel(f"T [{t_unit}]")
    top.set_ylabel(f"P [{p_unit}]")
    top.legend(loc="best")
    if len(pair) > 1:
        bottom = pair[1]
        by_set(bottom, fit.T, fit.deviation, fit.set_id, "o")
        bottom.axhline(0, ls="--", color="black", lw=1)
        bottom.set_title("deviations from the fitted correlation")
        bottom.set_xlabel(f"T [{t_unit}]")
        bottom.set_ylabel("100(Calc-Exp)/Exp [%]")
        bottom.legend(loc="best")
    return ax
