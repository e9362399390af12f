"""ZELTA from Python: vapour pressures, heats of vaporisation and Zv-Zl of hydrocarbons
from the three-parameter corresponding-states correlation (Tc, Pc, om), the components of
ZELTA.DAT, the parameter estimates, the fit of Pc and om to VP data, and the files ZELTA
writes, all computed by the program's own numerical core.

Units are SI unless a keyword names another: temperatures in K, pressures in Pa, heats of
vaporisation in J/mol. The keywords t_unit=, p_unit= and hv_unit= take the program's
short names (zelta.UNITS lists them). See doc/python.md for the whole API.
"""

import operator as _operator
import warnings as _warnings
from collections import namedtuple as _namedtuple

from . import _display, _frames, _plots, _zelta
from ._paths import file_path as _file_path, optional_file_path as _optional_file_path
from ._signatures import expose as _expose
from ._zelta import UNITS, __version__

# The compiled functions with their signatures and docstrings in help().
vapour_pressure = _expose(_zelta.vapour_pressure)
heat_of_vaporisation = _expose(_zelta.heat_of_vaporisation)
zv_minus_zl = _expose(_zelta.zv_minus_zl)
saturation_temperature = _expose(_zelta.saturation_temperature)
convert_temperature = _expose(_zelta.convert_temperature)
convert_pressure = _expose(_zelta.convert_pressure)

__all__ = [
    "UNITS", "vapour_pressure", "heat_of_vaporisation", "zv_minus_zl",
    "saturation_temperature", "convert_temperature", "convert_pressure", "Component",
    "components", "component", "omega_from_point", "omega_from_tb", "twu", "tb_from_mw",
    "boiling_points", "fit", "fit_at", "fit_many", "FitGrid", "FitAt", "FitRefined", "read", "Table",
    "components_frame",
]

def _caller_level():
    """The stacklevel, for the function that calls this, of a warning said at the first
    caller outside the package (components_frame() calls components(), which warns)."""
    import sys
    level, frame = 1, sys._getframe(1)
    while frame is not None and frame.f_globals.get("__name__", "").partition(".")[0] == "zelta":
        level, frame = level + 1, frame.f_back
    return level


# --- components ----------------------------------------------------------------------


class Component:
    """One record of ZELTA.DAT: index, name, Tc [K], Pc [Pa], om, Tm [K] (melting point),
    Mw [g/mol] or None, and the four properties at its parameters. Pc_torr is Pc as the
    file holds it, which the property methods use, so they give the program's numbers."""

    __slots__ = ("index", "name", "Tc", "Pc_torr", "om", "Tm", "Mw")

    def __init__(self, index, name, Tc, Pc_torr, om, Tm, Mw):
        self.index, self.name, self.Tc, self.Pc_torr = index, name, Tc, Pc_torr
        self.om, self.Tm, self.Mw = om, Tm, Mw

    @property
    def Pc(self):
        """The critical pressure [Pa]."""
        return convert_pressure(self.Pc_torr, "torr", "Pa")

    def vapour_pressure(self, T, *, t_unit="K", p_unit="Pa"):
        """The vapour pressure [p_unit, default Pa] at T [t_unit, default K]."""
        return vapour_pressure(T, self.Tc, self.Pc_torr, self.om, t_unit=t_unit,
                               p_unit=p_unit, tc_unit="K", pc_unit="torr", Tm=self.Tm)

    def heat_of_vaporisation(self, T, *, t_unit="K", hv_unit="J/mol", Mw=None):
        """The heat of vaporisation [hv_unit, default J/mol] at T [t_unit, default K]; a
        unit per mass takes the component's Mw unless Mw= [g/mol] is given."""
        return heat_of_vaporisation(T, self.Tc, self.om, Mw=self.Mw if Mw is None else Mw,
                                    t_unit=t_unit, hv_unit=hv_unit, tc_unit="K", Tm=self.Tm)

    def zv_minus_zl(self, T, *, t_unit="K"):
        """Zv-Zl [-] at T [t_unit, default K]."""
        return zv_minus_zl(T, self.Tc, self.Pc_torr, self.om, t_unit=t_unit,
                           p_unit="torr", tc_unit="K", pc_unit="torr", Tm=self.Tm)

    def saturation_temperature(self, P, *, t_unit="K", p_unit="Pa"):
        """The saturation temperature [t_unit, default K] at P [p_unit, default Pa]."""
        return saturation_temperature(P, self.Tc, self.Pc_torr, self.om, t_unit=t_unit,
                                      p_unit=p_unit, tc_unit="K", pc_unit="torr", Tm=self.Tm)

    def __repr__(self):
        mw = "None" if self.Mw is None else f"{self.Mw:g} g/mol"
        return (f"Component({self.index}, {self.name!r}, Tc={self.Tc:g} K, "
                f"Pc={self.Pc:.6g} Pa ({self.Pc_torr:g} torr), om={self.om:g}, "
                f"Tm={self.Tm:g} K, Mw={mw})")

    def _repr_html_(self):
        return _display.component_html(self)


def components(path=None):
    """The records of ZELTA.DAT as a list of Component, in the file's order. The file is
    found as the program finds it: ./ZELTA.DAT, else the file $ZELTA_DAT names, else the
    installed copy; path= (str, bytes or os.PathLike) names another. FileNotFoundError
    names every place tried; ValueError names the line of a record that cannot be read. A
    record that component() refuses (a Tc or Pc not above 0, an index that another record
    also has) is left out, with a RuntimeWarning naming its line."""
    _, records, stop = _zelta.read_components(_optional_file_path(path))
    if stop is not None:
        raise ValueError(stop)
    usable = []
    for r in records:
        if r[8] is not None:
            _warnings.warn(r[8], RuntimeWarning, stacklevel=_caller_level())
        else:
            usable.append(Component(*r[:7]))
    return usable


def component(key, path=None):
    """One component of ZELTA.DAT: by its index (an int; 1 to 100 are the n-alkanes by
    carbon number) or by its name as people type it (a str: letter case and blanks aside,
    "heptane" for "n-Heptane", "n-C7" or "C7" for the n-alkane 7, "isooctane" for
    "Isooctane (2,2,4-Trimethylpentane)", or a leading part only one name has). KeyError
    when the file has none, or several that answer to the name (naming them); ValueError
    for a record that cannot be used (a Tc or Pc not above 0, a repeated index)."""
    if not isinstance(key, str):
        try:
            if isinstance(key, bool):
                raise TypeError
            key = _operator.index(key)
        except TypeError:
            raise TypeError("key must be an index (int) or a name (str), not "
                            f"{type(key).__name__}") from None
    return Component(*_zelta.find_component(key, _optional_file_path(path))[:7])


def components_frame(path=None):
    """The components of ZELTA.DAT (as components() gives them) as a pandas DataFrame:
    index, name, Tc [K], Pc [Pa], Pc_torr [torr], om, Tm [K], Mw [g/mol] (NaN where the
    file has none); the units in its attrs["units"]. Needs pandas."""
    _frames.pandas()
    return _frames.components_frame(components(path))


# --- estimates -----------------------------------------------------------------------

class _Estimate:
    """What the result of every estimate has besides its fields: `units`, the unit of
    each field; to_pandas(), a DataFrame of the fields; and a notebook display, a small
    table naming each field with its unit. Its fields are floats for scalar arguments,
    arrays over their broadcast otherwise."""

    __slots__ = ()
    _UNITS = {}
    _TITLE = ""

    @property
    def units(self):
        """The unit of each field, by name ("-" for a pure number or a text)."""
        return {**self._UNITS, **self.__dict__.get("_units", {})}

    @property
    def _title(self):
        return self.__dict__.get("_caption", self._TITLE)

    def _replace(self, **fields):
        # The new result keeps the units and the caption of this one.
        result = super()._replace(**fields)
        result.__dict__.update(self.__dict__)
        return result

    def to_pandas(self):
        """The fields as a pandas DataFrame, one column a field (an array over the
        broadcast of the arguments raveled in C order, one row for scalar arguments, on
        the index of a pandas Series among them); the units in attrs["units"] and the
        broadcast shape in attrs["shape"]. Needs pandas."""
        return _frames.estimate_frame(self)

    def _repr_html_(self):
        return _display.estimate_html(self)


def _described(result, caption=None, **units):
    """The result with the units its call gave (unit names by their short names) and the
    caption of its display."""
    if units:
        result.__dict__["_units"] = units
    if caption:
        result.__dict__["_caption"] = caption
    return result


class OmegaEstimate(_Estimate, _namedtuple("OmegaEstimate", "Tr om poor_convergence")):
    """The acentric factor through one VP point: Tr [-] of the point, om, and whether the
    iteration ended without converging (the screen's "Poor convergence")."""

    _UNITS = {"Tr": "-", "om": "-", "poor_convergence": "-"}
    _TITLE = "om through a VP point"


class TwuEstimate(_Estimate, _namedtuple("TwuEstimate", "Tc Pc Pc_bar rhoc rhoc_molar Mw")):
    """Twu (1984) estimates: Tc [tc_unit, default K], Pc [pc_unit, default Pa], Pc [bar],
    the critical density rhoc [g/cm3] and [kmol/m3], the molecular weight Mw [g/mol]."""

    _UNITS = {"Tc": "K", "Pc": "Pa", "Pc_bar": "bar", "rhoc": "g/cm3", "rhoc_molar": "kmol/m3",
              "Mw": "g/mol"}
    _TITLE = "Twu (1984) estimates from Tb and Sg"


class TbFromMw(_Estimate, _namedtuple("TbFromMw", "iso_mw_cn Tb tb_C iso_boiler_cn "
                                      "Tb_non_hydrocarbon tb_C_non_hydrocarbon why_not")):
    """Normal boiling points from Mw and a VP point: the carbon number of the iso-Mw
    n-alkane and the hydrocarbon estimate Tb [K], tb_C [C]; the carbon number of the
    iso-boiler n-alkane and the non-hydrocarbon estimate [K], [C] (None, with why_not,
    where the screen stops before it)."""

    _UNITS = {"iso_mw_cn": "-", "Tb": "K", "tb_C": "C", "iso_boiler_cn": "-",
              "Tb_non_hydrocarbon": "K", "tb_C_non_hydrocarbon": "C", "why_not": "-"}
    _TITLE = "normal boiling point from Mw and a VP point"


class BoilingPoint(_Estimate, _namedtuple("BoilingPoint", "P Tb_K Tb_R tb_C tb_F")):
    """A boiling point at P [p_unit, default Pa] in the four scales the screen shows."""

    _UNITS = {"P": "Pa", "Tb_K": "K", "Tb_R": "R", "tb_C": "C", "tb_F": "F"}
    _TITLE = "boiling point"


class BoilingPoints(list):
    """The list of BoilingPoint that boiling_points() gives, one a pressure, with
    to_pandas() (the rows of every pressure in one DataFrame) and a notebook display."""

    def to_pandas(self):
        """The boiling points as one pandas DataFrame: the rows of each BoilingPoint's
        to_pandas(), pressure after pressure; the units in attrs["units"]. Needs pandas."""
        return _frames.boiling_points_frame(self)

    def _repr_html_(self):
        return _display.boiling_points_html(self)


def _estimate(kind, fields, flags=()):
    """The estimate's fields by name: floats for scalars, arrays over the broadcast of the
    arguments otherwise; the fields in `flags` as bool."""
    fields = list(fields)
    for k in flags:
        v = fields[k]
        fields[k] = bool(v) if isinstance(v, float) else v.astype(bool)
    return kind(*fields)


def _unit_shown(quantity, name, keyword, default):
    # A unit keyword's short name ("k" is "K"); the call itself has refused a wrong one.
    return default if name is None else _zelta._unit_name(quantity, name, keyword)


def omega_from_point(T, P, Tc, Pc, *, t_unit="K", p_unit="Pa", tc_unit=None, pc_unit=None):
    """om through the VP point (T [t_unit, default K], P [p_unit, default Pa]) of a fluid
    with Tc [K] and Pc [Pa] (or tc_unit=, pc_unit=), as the parameter-entry screen computes
    it. ValueError for T at or below 0 K or at or above Tc, P at or below 0 or above Pc.
    Every argument may be an array: the fields are arrays over their broadcast."""
    return _described(_estimate(OmegaEstimate, _zelta.omega_from_point(
        T, P, Tc, Pc, t_unit=t_unit, p_unit=p_unit, tc_unit=tc_unit, pc_unit=pc_unit), (2,)),
        "om through the VP point")


def omega_from_tb(Tb, Tc, Pc, *, t_unit="K", tc_unit=None, pc_unit=None):
    """om through the normal boiling point Tb [t_unit, default K] (at 760 torr) of a fluid
    with Tc [K] and Pc [Pa] (or tc_unit=, pc_unit=). Arrays broadcast."""
    return _described(_estimate(OmegaEstimate, _zelta.omega_from_tb(
        Tb, Tc, Pc, t_unit=t_unit, tc_unit=tc_unit, pc_unit=pc_unit), (2,)),
        "om through the normal boiling point")


def twu(Tb, Sg, *, t_unit="K", tc_unit=None, pc_unit=None):
    """Twu (1984) Tc, Pc, critical density and Mw of a narrow-boiling hydrocarbon cut from
    its normal boiling point Tb [t_unit, default K] and specific gravity Sg at 60 F. Tc
    comes in K and Pc in Pa, the critical constants' units, unless tc_unit= and pc_unit=
    name others; with pc_unit="torr" Pc is the screen's. Arrays broadcast."""
    result = _estimate(TwuEstimate, _zelta.twu(Tb, Sg, t_unit=t_unit, tc_unit=tc_unit,
                                               pc_unit=pc_unit))
    return _described(result, Tc=_unit_shown("temperature", tc_unit, "tc_unit", "K"),
                      Pc=_unit_shown("pressure", pc_unit, "pc_unit", "Pa"))


def tb_from_mw(Mw, T, P, *, t_unit="K", p_unit="Pa", path=None):
    """The normal boiling point of a compound from its molecular weight Mw [g/mol] and one
    VP point (T [t_unit, default K], P [p_unit, default Pa]), by the iso-Mw and the
    iso-boiler reference n-alkanes mixed from the n-alkanes of ZELTA.DAT (found as
    components() finds it). The boiling points come in K and C as the screen shows them.
    Arrays broadcast: the fields are then arrays, NaN where a scalar call gives None, and
    why_not an array of str or None."""
    return TbFromMw(*_zelta.tb_from_mw(Mw, T, P, t_unit=t_unit, p_unit=p_unit,
                                       path=_optional_file_path(path)))


def boiling_points(T, P, reference, pressures=None, *, t_unit="K", p_unit="Pa",
                   tc_unit=None, pc_unit=None):
    """Boiling points of a compound at the given pressures [p_unit, default Pa; one
    atmosphere when None] from its VP point (T [t_unit, default K], P [p_unit]) and a
    reference fluid assumed to have a VP curve of the same shape: Tb = Tx / Tref x Tbref.
    The reference is a Component, an index or name of ZELTA.DAT, or (Tc [K], Pc [Pa], om)
    (or tc_unit=, pc_unit=). Returns a list of BoilingPoint, one a pressure (a
    BoilingPoints, which also has to_pandas() and a notebook display); T, P and the
    reference's parameters may be arrays, and the fields are then arrays over their
    broadcast."""
    if isinstance(reference, (int, str)) and not isinstance(reference, bool):
        reference = component(reference)
    if isinstance(reference, Component):
        params, units = (reference.Tc, reference.Pc_torr, reference.om), ("K", "torr")
    else:
        try:
            params = tuple(reference)
        except TypeError:
            params = ()
        if len(params) != 3:
            raise ValueError(f"reference = {reference!r}: a Component, an index or name of "
                             "ZELTA.DAT, or (Tc, Pc, om)")
        units = (tc_unit, pc_unit)
    if pressures is not None:
        import numpy
        # Numbers only, as every argument: "760" is no pressure.
        pressures = [_zelta._number(q, "pressures")
                     for q in numpy.atleast_1d(numpy.asarray(pressures)).ravel()]
    rows = _zelta.boiling_points(T, P, *params, pressures, t_unit=t_unit, p_unit=p_unit,
                                 tc_unit=units[0], pc_unit=units[1])
    p_shown = _unit_shown("pressure", p_unit, "p_unit", "Pa")
    return BoilingPoints(_described(BoilingPoint(*r), f"boiling point at {r[0]:g} {p_shown}",
                                    P=p_shown) for r in rows)


# --- the fit -------------------------------------------------------------------------

FitRow = _namedtuple("FitRow", "Tc Pc om RMS1P AAD1P BIAS1P N RMSY RMS1Y RMSP INFO info_text "
                     "report_line Pc_se om_se corr cov")
FitRow.__doc__ = """One fit of a grid: Tc [tc_unit, default K], Pc [pc_unit, default Pa], om,
the statistics (RMS1P, AAD1P, BIAS1P, RMS1Y in %, RMSY in ln P, RMSP in the data's unit,
N), MINPACK's INFO with its text, the report's grid line (Tc in K, Pc in the data's
unit, as the report prints them), and how well the data fix Pc and om at this Tc: their
standard errors Pc_se [pc_unit] and om_se, their correlation coefficient corr and cov,
their covariance ((var Pc, cov), (cov, var om)), from the Jacobian of the ln P
residuals with s^2 = SSR / (N_weighted - 2), Tc held; NaN for 2 weighted points or
fewer or a singular Jacobian."""


class FitRefined:
    """The Tc of least sum of squares between the grid Tc around the best one, to
    0.001 K (Brent's minimiser, each trial a full fit from the nearest grid row). status
    is "refined" or "not_bracketed": the least sum of squares at the grid's edge, at
    best_Tc, when Tc and everything else is None, for no optimum was found. row is the
    FitRow of the fit at Tc [tc_unit] (Pc, om and their uncertainties with Tc held, also
    as refined.Pc, refined.Pc_se, ...); Tc_low and Tc_high [tc_unit], the approximate
    95 % interval of Tc where SSR(Tc) <= SSR_min (1 + F(0.95; 1, N-3) / (N-3)), None for
    an end past the grid (open: widen the grid) or no interval at all (interval_defined
    False: fewer than 4 weighted points); note says it in words; fits, the fits it took."""

    def __init__(self, result):
        found = result["status"] == "refined"
        self.status = result["status"]
        self.Tc = result["Tc"] if found else None
        self.best_Tc = None if found else result["Tc"]
        self.row = FitRow(**result["row"]) if found else None
        self.Tc_low, self.Tc_high = result["Tc_low"], result["Tc_high"]
        self.interval_defined = bool(result["interval_defined"])
        self.note, self.fits = result["note"], result["fits"]

    @property
    def bracketed(self):
        return self.status == "refined"

    def __getattr__(self, name):
        if name in FitRow._fields and name not in ("Tc", "report_line", "info_text"):
            return None if self.row is None else getattr(self.row, name)
        raise AttributeError(name)

    def __repr__(self):
        if self.row is None:
            return f"FitRefined({self.note})"
        return (f"FitRefined(Tc={self.Tc:.3f}, Pc={self.row.Pc:.6g} +- {self.row.Pc_se:.3g}, "
                f"om={self.row.om:.5f} +- {self.row.om_se:.3g}; {self.note})")


def _grid_column(name, doc):
    def get(self):
        return self._column(name).copy()
    return property(get, doc=doc)


class FitGrid:
    """The fits over a grid of Tc: rows (FitRow), one array per column (grid.Tc [tc_unit],
    grid.Pc [pc_unit], grid.om, grid.RMS1P [%], grid.AAD1P [%], grid.BIAS1P [%], grid.N,
    grid.RMSY [ln P], grid.RMS1Y [%], grid.RMSP [p_unit], grid.INFO), coef, the
    coefficients (C1, C2) the last fit left (the start of the next fit, as in the
    program), report_lines, the grid as the report writes it, at_edge, True when the best
    row has no fitted row beside it on one side (the least RMS1P may lie beyond the
    grid), final, the FitAt of the final pass at the best Tc (as zelta fit makes it),
    refined, the FitRefined of fit(..., refine=True), else None, and t_unit, p_unit, the
    units of the data, tc_unit, pc_unit, those of Tc and Pc. grid.Pc_se [pc_unit],
    grid.om_se and grid.corr are columns too. The rows, the final pass, the
    uncertainties and the report's text are worked out when first read."""

    def __init__(self, result, t_unit="K", p_unit="Pa", tc_unit="K", pc_unit="Pa"):
        self._columns = result["columns"]
        self.coef = result["coef"]
        self._best = result["best"]
        self.at_edge = bool(result["at_edge"])
        self.t_unit, self.p_unit, self.tc_unit, self.pc_unit = t_unit, p_unit, tc_unit, pc_unit
        self.refined = None if result["refined"] is None else FitRefined(result["refined"])
        self._later = result
        self._rows = self._final = self._texts = self._uncertainty = None

    def _column(self, name):
        if name in self._columns:
            return self._columns[name]
        if self._uncertainty is None:
            self._uncertainty = self._later["uncertainty"]()
        return self._uncertainty[name]

    def _text(self, name):
        if self._texts is None:
            self._texts = self._later["texts"]()
        return self._texts[name]

    @property
    def rows(self):
        """The fits, one FitRow a Tc, in the order fitted."""
        if self._rows is None:
            # Each field read by its name.
            values = {name: (self._text(name) if name in ("info_text", "report_line")
                             else self._column(name).tolist()) for name in FitRow._fields}
            values["cov"] = [((a, b), (c, d)) for (a, b), (c, d) in values["cov"]]
            self._rows = [FitRow._make(v) for v in zip(*(values[n] for n in FitRow._fields))]
        return self._rows

    @property
    def final(self):
        """The FitAt of the final pass at the best Tc, from the coefficients the grid left."""
        if self._final is None:
            self._final = FitAt(self._later["final"](), self.t_unit, self.p_unit, self.tc_unit,
                                self.pc_unit)
        return self._final

    @property
    def report_lines(self):
        """The grid as the report writes it: its header and a line a row."""
        return list(self._text("header")) + list(self._text("report_line"))

    def __getstate__(self):
        # Every part worked out, so that a copy or a pickle needs nothing compiled.
        self.rows, self.final.report_lines
        return {**self.__dict__, "_later": None}

    Tc = _grid_column("Tc", "The Tc of each fit [tc_unit].")
    Pc = _grid_column("Pc", "The fitted Pc of each Tc [pc_unit].")
    om = _grid_column("om", "The fitted acentric factor of each Tc.")
    RMS1P = _grid_column("RMS1P", "RMS of 100(Calc-Exp)/Exp [%].")
    AAD1P = _grid_column("AAD1P", "Average absolute deviation [%].")
    BIAS1P = _grid_column("BIAS1P", "Average deviation [%].")
    N = _grid_column("N", "The number of points (int64).")
    RMSY = _grid_column("RMSY", "RMS of the residuals of ln P.")
    RMS1Y = _grid_column("RMS1Y", "RMS of the relative residuals of ln P [%].")
    RMSP = _grid_column("RMSP", "RMS of Calc - Exp [p_unit].")
    INFO = _grid_column("INFO", "MINPACK's INFO of each fit (int64).")
    Pc_se = _grid_column("Pc_se", "The standard error of each Pc [pc_unit]; NaN where undefined.")
    om_se = _grid_column("om_se", "The standard error of each om; NaN where undefined.")
    corr = _grid_column("corr", "The correlation coefficient of Pc and om at each Tc.")

    def __len__(self):
        return len(self._columns["Tc"])

    def __iter__(self):
        return iter(self.rows)

    def best(self):
        """The row of the least RMS1P (the first of equal ones), or None for no row."""
        return None if self._best is None else self.rows[self._best]

    def to_pandas(self):
        """The grid as a pandas DataFrame, one row a Tc, the column "best" marking the
        row of least RMS1P; the units in attrs["units"]. Needs pandas."""
        return _frames.grid_frame(self)

    def plot(self, ax=None):
        """RMS1P [%] against Tc [K], the best Tc marked, on ax (a matplotlib Axes) or on
        a new figure; returns the Axes. Needs matplotlib."""
        return _plots.plot_grid(self, ax)

    def _repr_html_(self):
        return _display.grid_html(self)

    def __repr__(self):
        return "\n".join(line[1:] for line in self.report_lines)


class FitAt:
    """One fit at Tc with its points: Tc [tc_unit, default K], Pc [pc_unit, default Pa],
    om, the coefficients C1, C2, INFO, info_text, the statistics (N, RMSY, RMS1Y, RMSP,
    RMS1P, AAD1P, BIAS1P), the standard errors Pc_se and om_se, corr and cov (a 2x2 numpy
    array) as in FitRow, the arrays T [t_unit], P [p_unit], P_calc [p_unit], residual
    (P_calc - P), deviation (100 residual / P, %), weight and set_id, report_lines, the
    report's RESULTS, FIT STATISTICS and point table, and t_unit, p_unit, the units of the
    data, tc_unit, pc_unit, those of Tc and Pc."""

    def __init__(self, result, t_unit="K", p_unit="Pa", tc_unit="K", pc_unit="Pa"):
        row = FitRow(**result["row"])
        for name in FitRow._fields:
            if name != "report_line":
                setattr(self, name, getattr(row, name))
        import numpy
        self.cov = numpy.array(row.cov)
        self.C1, self.C2 = result["coef"]
        for name, values in result["points"].items():
            setattr(self, name, values)
        self._report_of, self._report = result["report"], None
        self.t_unit, self.p_unit, self.tc_unit, self.pc_unit = t_unit, p_unit, tc_unit, pc_unit

    @property
    def report_lines(self):
        """The report's RESULTS, FIT STATISTICS and point table, made when first read."""
        if self._report is None:
            self._report = list(self._report_of())
        return self._report

    def __getstate__(self):
        return {**self.__dict__, "_report": self.report_lines, "_report_of": None}

    @property
    def coef(self):
        """The coefficients (C1, C2) of the fit."""
        return (self.C1, self.C2)

    def to_pandas(self):
        """The points as a pandas DataFrame: T, P, P_calc, residual, deviation [%],
        weight, set_id; the fit's results and the units in attrs. Needs pandas."""
        return _frames.fit_at_frame(self)

    def plot(self, ax=None):
        """The data against the fitted curve and, below, the deviations [%] of each
        point, on ax (a pair of matplotlib Axes, or one for the first panel alone) or on a
        new figure; returns the axes. Needs matplotlib."""
        return _plots.plot_fit_at(self, ax)

    def _repr_html_(self):
        return _display.fit_at_html(self)

    def __repr__(self):
        return (f"FitAt(Tc={self.Tc:g}, Pc={self.Pc:.6g}, om={self.om:.6g}, "
                f"RMS1P={self.RMS1P:.4g} %, N={self.N}, INFO={self.INFO})")


def _fit_number(value, name):
    """A scalar argument of the fit as a float (numpy scalars and 0-d arrays too), refused
    as "NAME = VALUE: why" otherwise: text and bools are no numbers."""
    return _zelta._number(value, name)


def fit(T, P, set_id=None, *, tc, step=0.0, count=0, t_unit="K", p_unit="Pa", tc_unit="K",
        pc_unit="Pa", start=None, refine=False):
    """Fits Pc and om to the vapour pressures P [p_unit, default Pa] at T [t_unit, default
    K] at every Tc of the grid tc + k step [tc_unit, default K], k from -count to count
    (0 to 1000), as the program's optimisation does: MINPACK's LMDIF1 on ln P with the
    program's settings, each fit starting where the previous one ended (from
    start=(C1, C2), else the program's 8.0, 0.8), then a final pass at the best Tc. Pc
    comes back in pc_unit (default Pa), Tc in tc_unit. set_id gives each point's set
    integer; a negative one weights the point zero. Any number of points, at least two of
    them weighted at two distinct temperatures (ValueError otherwise); a grid Tc below a
    data temperature is a ValueError naming the highest one. A best row at either end of
    the grid is flagged (FitGrid.at_edge) with a RuntimeWarning. Every row carries Pc_se,
    om_se, corr and cov (see FitRow). With refine=True, grid.refined is a FitRefined: the
    Tc of least sum of squares between the grid Tc around the best, with its approximate
    95 % interval. Returns a FitGrid; the GIL is released while it fits, and Ctrl-C stops
    the grid between two fits (KeyboardInterrupt, no result)."""
    grid = FitGrid(_zelta.fit_grid(T, P, set_id, _fit_number(tc, "tc"),
                                   _fit_number(step, "step"), _zelta._count(count, "count"),
                                   t_unit, p_unit, tc_unit, pc_unit, start, bool(refine)),
                   t_unit, p_unit, tc_unit, pc_unit)
    _warn_at_edge(grid, tc_unit)
    return grid


def _warn_at_edge(grid, tc_unit):
    if grid.at_edge:
        import warnings
        tc = float(grid._column("Tc")[grid._best])  # the rows are made only when read
        warnings.warn(f"the best grid Tc, {tc:g} {tc_unit}, is at the grid's edge: the least "
                      "RMS1P may lie beyond it; widen the grid", RuntimeWarning, stacklevel=3)


def _dataset(d):
    # (T, P), (T, P, set_id), or a Table read from a VP data file.
    if hasattr(d, "columns") and hasattr(d, "data"):
        columns = list(d.columns)[:3]
        return tuple(d[name] for name in columns) + (None,) * (3 - len(columns))
    d = tuple(d)
    if len(d) not in (2, 3):
        raise ValueError("a dataset is (T, P), (T, P, set_id) or a Table of VP data")
    return d + (None,) * (3 - len(d))


def fit_many(datasets, *, tc, step=0.0, count=0, t_unit="K", p_unit="Pa", tc_unit="K",
             pc_unit="Pa", start=None, refine=False, workers=0, progress=None):
    """fit() of every dataset ((T, P), (T, P, set_id) or a Table of VP data) with the same
    grid and options, over a pool of threads (workers; 0, one per processor) with the GIL
    released: a list of FitGrid, each what fit() gives for that dataset. progress(done,
    total), when given, is called on the calling thread as fits end; an exception it
    raises stops the batch. A dataset that fit() would refuse raises its error with
    datasets[i] in front; a best at a grid's edge warns as fit() does."""
    items = [_dataset(d) for d in datasets]
    results = _zelta.fit_many(items, _fit_number(tc, "tc"), _fit_number(step, "step"),
                              _zelta._count(count, "count"), t_unit, p_unit, tc_unit, pc_unit,
                              start, bool(refine), int(workers), progress)
    grids = [FitGrid(r, t_unit, p_unit, tc_unit, pc_unit) for r in results]
    for grid in grids:
        _warn_at_edge(grid, tc_unit)
    return grids


def fit_at(T, P, tc, set_id=None, *, t_unit="K", p_unit="Pa", tc_unit="K", pc_unit="Pa",
           start=None):
    """One fit at tc [tc_unit, default K], as the program's final pass: a FitAt with the
    calculated pressures and deviations of every point. Arguments as for fit()."""
    return FitAt(_zelta.fit_at(T, P, _fit_number(tc, "tc"), set_id, t_unit, p_unit, tc_unit,
                               pc_unit, start), t_unit, p_unit, tc_unit, pc_unit)


# --- files ---------------------------------------------------------------------------


class Table:
    """A file ZELTA writes or reads: kind ("vp_table", "hv_table", "vp_deviation",
    "hv_deviation", "statistics", "fit_report", "vp_data", "hv_data", "zelta_dat"), the
    column names with their units, data (a dict of float64 arrays holding the file's
    digits, or lists of str for text), grid (a fit report's iteration history, its
    column "Grid" numbering its tables from 1) and header (description, Tc, Pc, om, Mw, labels,
    statistics, fit results; None where the file has none). table["t [C]"] is a column."""

    def __init__(self, kind, data, grid, header):
        self.kind, self.data, self.grid, self.header = kind, data, grid, header
        self.columns = list(data)

    def __getitem__(self, name):
        return self.data[name]

    def __len__(self):
        return len(next(iter(self.data.values()))) if self.data else 0

    def to_pandas(self, grid=False):
        """The rows (or, with grid=True, a fit report's grid) as a pandas DataFrame; the
        header goes into its attrs. Needs pandas, which zelta itself never does."""
        _frames.pandas()
        if grid and self.grid is None:
            raise ValueError(f"a {self.kind} has no grid")
        return _frames.frame(self.grid if grid else self.data, self.header)

    def plot(self, ax=None):
        """The file as `zelta plot` draws it, on ax (a matplotlib Axes; a pair for a fit
        report with points) or on a new figure; returns the axes. Needs matplotlib."""
        return _plots.plot_table(self, ax)

    def _repr_html_(self):
        return _display.table_html(self)

    def __repr__(self):
        return f"Table(kind={self.kind!r}, rows={len(self)}, columns={self.columns!r})"


def read(path, kind=None, *, t_unit=None, p_unit=None, data_t_unit=None, data_p_unit=None,
         hv_unit=None):
    """Reads any file that ZELTA writes or reads, recognised by its layout, with the readers
    `zelta csv` uses, into a Table whose columns are named as `zelta csv` heads them. A
    data file (three comment lines, then temperature, value, integer) names no unit: it
    is VP data in data_t_unit and data_p_unit (the program's "C" and "torr" by default),
    or Hv data with kind="hv", in hv_unit ("kJ/mol" by default). t_unit= and p_unit= are
    the units shown: a data file's temperatures and pressures are converted into them as
    `zelta csv --t-unit --p-unit` converts them, to the same digits, and its columns named
    in them ("t [K]", "P [kPa]", "Hv [kJ/gm]", "Index"). Any other file names its units:
    a t_unit= or p_unit= that is not the file's, data_t_unit=, data_p_unit= and kind= are
    a ValueError naming the keyword. path is a str, bytes or os.PathLike (TypeError for
    anything else). ValueError "FILE, line N: expected ..." for a malformed or empty file,
    "FILE, line N: a vapour pressure of 0 or less" (or a temperature at or below 0 K) for
    a data point no fluid has, and for a NUL in the name; FileNotFoundError when there is none. Names and
    descriptions that are not UTF-8 are read as the commands show them, a stray byte as
    its Latin-1 character. The columns of whole numbers (Index, ID, N, Grid, Set ID, NS)
    are int64; a statistics file has a row a set and the row of all the points, under
    Set ID 0."""
    if kind not in (None, "vp", "hv"):
        raise ValueError(f"kind = {kind!r}: None (by the layout), 'vp' or 'hv'")
    return Table(*_zelta.read_file(_file_path(path), kind, t_unit=t_unit, p_unit=p_unit,
                                   data_t_unit=data_t_unit, data_p_unit=data_p_unit,
                                   hv_unit=hv_unit))


# --- example data files --------------------------------------------------------------

__all__ += ["examples", "example_path"]


def _example_folders():
    """Where the example data files are: in the package in a build tree; else in
    share/zelta/examples of the prefix the package is installed under (make install, the
    Debian package and pip put it in PREFIX/lib/pythonX.Y/site-packages/zelta/, or
    lib/python3/dist-packages), the prefix whose ZELTA.DAT the module reads."""
    import pathlib
    here = pathlib.Path(__file__).resolve().parent
    folders = [here / "examples"]
    if len(here.parents) > 3:
        folders.append(here.parents[3] / "share" / "zelta" / "examples")
    return folders


def examples():
    """The example VP data files shipped with ZELTA (n-heptane_vp.dat, ...), as a sorted
    list of paths, from the first folder that holds them; [] when there is none."""
    for folder in _example_folders():
        if folder.is_dir():
            found = sorted(p for p in folder.glob("*.dat") if p.is_file())
            if found:
                return found
    return []


def example_path(name):
    """The path of the shipped example data file `name` ("n-heptane_vp.dat", or without
    ".dat"), wherever the package is installed, so that code using it runs from any
    folder. FileNotFoundError names the folders looked in and the examples there are."""
    import os
    if not isinstance(name, (str, bytes)) and not hasattr(type(name), "__fspath__"):
        raise TypeError(f"name must be the file name of an example (str), "
                        f"not {type(name).__name__}")
    name = os.fsdecode(name)
    if not name or os.sep in name or name in (".", "..") or "\0" in name:
        raise ValueError(f"name={name!r}: the file name of an example, such as "
                         "'n-heptane_vp.dat'")
    for folder in _example_folders():
        for candidate in (folder / name, folder / (name + ".dat")):
            if candidate.is_file():
                return candidate
    known = ", ".join(p.name for p in examples()) or "none installed"
    raise FileNotFoundError(f"no example {name!r} in "
                            + " or ".join(str(f) for f in _example_folders())
                            + f"; the examples: {known}")
