"""Results as pandas DataFrames. pandas is optional: it is imported only here, when a
frame is asked for, and its absence is said in words."""


def pandas():
    """The pandas module, or ImportError saying what to install."""
    try:
        import pandas as module
    except ImportError as e:
        raise ImportError("to_pandas() needs pandas, which is not installed "
                          "(Debian: python3-pandas; pip: pandas)") from e
    return module


def frame(columns, attrs):
    """A DataFrame of the columns (name -> array or list) with attrs."""
    result = pandas().DataFrame(columns)
    result.attrs.update(attrs)
    return result


GRID_COLUMNS = ("Tc", "Pc", "om", "RMS1P", "AAD1P", "BIAS1P", "N", "RMSY", "RMS1Y", "RMSP",
                "INFO", "Pc_se", "om_se", "corr")


def grid_units(p_unit, tc_unit="K", pc_unit=None):
    """The unit of each column of a fit grid: RMSP in the data's p_unit, Tc and Pc (and
    Pc's standard error) in their own."""
    return {"Tc": tc_unit, "Pc": pc_unit or p_unit, "om": "-", "RMS1P": "%", "AAD1P": "%",
            "BIAS1P": "%", "N": "-", "RMSY": "ln P", "RMS1Y": "%", "RMSP": p_unit, "INFO": "-",
            "Pc_se": pc_unit or p_unit, "om_se": "-", "corr": "-"}


def grid_frame(grid):
    """One row a Tc of the grid, a column "best" marking the row of least RMS1P; the
    units in attrs["units"], the coefficients in attrs["coef"]."""
    best = grid.best()
    columns = {name: getattr(grid, name) for name in GRID_COLUMNS}
    columns["best"] = [row is best for row in grid.rows]
    return frame(columns, {"units": grid_units(grid.p_unit, grid.tc_unit, grid.pc_unit),
                           "coef": tuple(grid.coef)})


POINT_COLUMNS = ("T", "P", "P_calc", "residual", "deviation", "weight", "set_id")


def point_units(t_unit, p_unit):
    return {"T": t_unit, "P": p_unit, "P_calc": p_unit, "residual": p_unit, "deviation": "%",
            "weight": "-", "set_id": "-"}


def fit_at_frame(fit):
    """One row a point: T, P, P_calc, residual (P_calc - P), deviation [%], weight,
    set_id; the fit's results and the units in attrs."""
    columns = {name: getattr(fit, name) for name in POINT_COLUMNS}
    attrs = {name: getattr(fit, name) for name in ("Tc", "Pc", "om", "C1", "C2", "N", "RMS1P",
                                                   "AAD1P", "BIAS1P", "RMSY", "RMS1Y", "RMSP",
                                                   "INFO", "info_text")}
    attrs["units"] = point_units(fit.t_unit, fit.p_unit)
    attrs["units"].update(Tc=fit.tc_unit, Pc=fit.pc_unit)
    return frame(columns, attrs)


COMPONENT_UNITS = {"index": "-", "name": "-", "Tc": "K", "Pc": "Pa", "Pc_torr": "torr",
                   "om": "-", "Tm": "K", "Mw": "g/mol"}


def components_frame(components):
    """One row a component: index (int64), name, Tc [K], Pc [Pa], Pc_torr, om, Tm [K], Mw
    [g/mol] (NaN where the file has none); the units in attrs["units"]."""
    import numpy
    columns = {
        "index": numpy.array([c.index for c in components], dtype=numpy.int64),
        "name": [c.name for c in components],
    }
    for name in ("Tc", "Pc", "Pc_torr", "om", "Tm"):
        columns[name] = numpy.array([getattr(c, name) for c in components], dtype=float)
    columns["Mw"] = numpy.array([numpy.nan if c.Mw is None else c.Mw for c in components],
                                dtype=float)
    return frame(columns, {"units": dict(COMPONENT_UNITS)})


def estimate_columns(result):
    """The fields of an estimate as columns: each a 1-d array over the broadcast shape of
    the arguments, raveled in C order (a scalar field, such as a BoilingPoint's P,
    repeated over it; a masked array kept masked); with the index of a pandas Series
    among the fields, or None, and the shape."""
    import numpy
    values = [getattr(result, name) for name in result._fields]
    shape = max((numpy.shape(v) for v in values), key=len)
    index = next((v.index for v in values if hasattr(v, "index") and hasattr(v, "iloc")), None)
    columns = {}
    for name, v in zip(result._fields, values):
        if hasattr(v, "iloc"):  # a Series: its values
            v = v.to_numpy()
        if numpy.ma.isMaskedArray(v):
            column = v.ravel()
        elif numpy.shape(v) == shape:
            column = numpy.asarray(v).ravel()
        else:
            # A field the broadcast does not shape: the same value in every row.
            column = numpy.full(shape, v, dtype=object if isinstance(v, str) or v is None
                                else None).ravel()
        columns[name] = column
    return columns, index, shape


def estimate_frame(result):
    """One row an element of the broadcast (one row for scalar arguments), one column a
    field; the units in attrs["units"], the broadcast shape in attrs["shape"]."""
    pandas()
    columns, index, shape = estimate_columns(result)
    frame = pandas().DataFrame(columns, index=index)
    frame.attrs.update(units=result.units, shape=shape)
    return frame


def boiling_points_frame(points):
    """The rows of every pressure's BoilingPoint, one after the other, in one frame."""
    module = pandas()
    if not points:
        from . import BoilingPoint
        return frame({name: [] for name in BoilingPoint._fields},
                     {"units": dict(BoilingPoint._UNITS), "shape": ()})
    frames = [estimate_frame(p) for p in points]
    result = module.concat(frames, ignore_index=frames[0].index.equals(
        module.RangeIndex(len(frames[0]))))
    result.attrs.update(units=points[0].units, shape=frames[0].attrs["shape"])
    return result
