# Type hints of the zelta package. Units: K, Pa and J/mol unless a keyword names another.
import os
import pathlib
from typing import (Any, Callable, Iterable, Iterator, NamedTuple, Optional, Sequence, Tuple,
                    Union, overload)

import numpy as np
import numpy.typing as npt

__version__: str
UNITS: dict[str, tuple[str, ...]]

_ArrayLike = npt.ArrayLike
_PathLike = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
_FloatArray = npt.NDArray[np.float64]
# An estimate's field: a float for scalar arguments, an array over their broadcast otherwise.
_Field = Union[float, _FloatArray]

@overload
def vapour_pressure(T: float, Tc: float, Pc: float, om: float, *, t_unit: str = ...,  # type: ignore[misc]  # a float is also array-like
                    p_unit: str = ..., tc_unit: Optional[str] = ...,
                    pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> float: ...
@overload
def vapour_pressure(T: _ArrayLike, Tc: _ArrayLike, Pc: _ArrayLike, om: _ArrayLike, *,
                    t_unit: str = ..., p_unit: str = ..., tc_unit: Optional[str] = ...,
                    pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> _FloatArray: ...
@overload
def heat_of_vaporisation(T: float, Tc: float, om: float, *, Mw: Optional[float] = ...,  # type: ignore[misc]  # a float is also array-like
                         t_unit: str = ..., hv_unit: str = ...,
                         tc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> float: ...
@overload
def heat_of_vaporisation(T: _ArrayLike, Tc: _ArrayLike, om: _ArrayLike, *,
                         Mw: Optional[_ArrayLike] = ..., t_unit: str = ...,
                         hv_unit: str = ..., tc_unit: Optional[str] = ...,
                         Tm: Optional[float] = ...) -> _FloatArray: ...
@overload
def zv_minus_zl(T: float, Tc: float, Pc: float, om: float, *, t_unit: str = ...,  # type: ignore[misc]  # a float is also array-like
                p_unit: str = ..., tc_unit: Optional[str] = ...,
                pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> float: ...
@overload
def zv_minus_zl(T: _ArrayLike, Tc: _ArrayLike, Pc: _ArrayLike, om: _ArrayLike, *,
                t_unit: str = ..., p_unit: str = ..., tc_unit: Optional[str] = ...,
                pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> _FloatArray: ...
@overload
def saturation_temperature(P: float, Tc: float, Pc: float, om: float, *, t_unit: str = ...,  # type: ignore[misc]  # a float is also array-like
                           p_unit: str = ..., tc_unit: Optional[str] = ...,
                           pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> float: ...
@overload
def saturation_temperature(P: _ArrayLike, Tc: _ArrayLike, Pc: _ArrayLike, om: _ArrayLike, *,
                           t_unit: str = ..., p_unit: str = ..., tc_unit: Optional[str] = ...,
                           pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> _FloatArray: ...
@overload
def convert_temperature(t: float, from_unit: str, to_unit: str) -> float: ...  # type: ignore[overload-overlap, misc]
@overload
def convert_temperature(t: _ArrayLike, from_unit: str, to_unit: str) -> _FloatArray: ...
@overload
def convert_pressure(p: float, from_unit: str, to_unit: str) -> float: ...  # type: ignore[overload-overlap, misc]
@overload
def convert_pressure(p: _ArrayLike, from_unit: str, to_unit: str) -> _FloatArray: ...

class Component:
    index: int
    name: str
    Tc: float          # [K]
    Pc_torr: float     # [torr]
    om: float
    Tm: float          # [K]
    Mw: Optional[float]  # [g/mol]
    @property
    def Pc(self) -> float: ...  # [Pa]
    def vapour_pressure(self, T: _ArrayLike, *, t_unit: str = ..., p_unit: str = ...) -> Any: ...
    def heat_of_vaporisation(self, T: _ArrayLike, *, t_unit: str = ..., hv_unit: str = ...,
                             Mw: Optional[_ArrayLike] = ...) -> Any: ...
    def zv_minus_zl(self, T: _ArrayLike, *, t_unit: str = ...) -> Any: ...
    def saturation_temperature(self, P: _ArrayLike, *, t_unit: str = ...,
                               p_unit: str = ...) -> Any: ...
    def __init__(self, index: int, name: str, Tc: float, Pc_torr: float, om: float, Tm: float,
                 Mw: Optional[float]) -> None: ...
    def _repr_html_(self) -> str: ...

def components(path: Optional[_PathLike] = ...) -> list[Component]: ...
def component(key: Union[int, str], path: Optional[_PathLike] = ...) -> Component: ...
def components_frame(path: Optional[_PathLike] = ...) -> Any: ...

# Each estimate's result: its fields floats for scalar arguments, arrays otherwise; a
# BoilingPoint's P is always the float of its pressure.
class OmegaEstimate(NamedTuple):
    Tr: _Field
    om: _Field
    poor_convergence: Union[bool, npt.NDArray[np.bool_]]
    @property
    def units(self) -> dict[str, str]: ...
    def to_pandas(self) -> Any: ...
    def _repr_html_(self) -> str: ...

class TwuEstimate(NamedTuple):
    Tc: _Field
    Pc: _Field
    Pc_bar: _Field
    rhoc: _Field
    rhoc_molar: _Field
    Mw: _Field
    @property
    def units(self) -> dict[str, str]: ...
    def to_pandas(self) -> Any: ...
    def _repr_html_(self) -> str: ...

class TbFromMw(NamedTuple):
    iso_mw_cn: _Field
    Tb: _Field
    tb_C: _Field
    iso_boiler_cn: Optional[_Field]  # None (a scalar call) or NaN where the screen stops
    Tb_non_hydrocarbon: Optional[_Field]
    tb_C_non_hydrocarbon: Optional[_Field]
    why_not: Union[str, None, npt.NDArray[np.object_]]
    @property
    def units(self) -> dict[str, str]: ...
    def to_pandas(self) -> Any: ...
    def _repr_html_(self) -> str: ...

class BoilingPoint(NamedTuple):
    P: float
    Tb_K: _Field
    Tb_R: _Field
    tb_C: _Field
    tb_F: _Field
    @property
    def units(self) -> dict[str, str]: ...
    def to_pandas(self) -> Any: ...
    def _repr_html_(self) -> str: ...

class BoilingPoints(list[BoilingPoint]):
    def to_pandas(self) -> Any: ...
    def _repr_html_(self) -> str: ...

def omega_from_point(T: _ArrayLike, P: _ArrayLike, Tc: _ArrayLike, Pc: _ArrayLike, *,
                     t_unit: str = ..., p_unit: str = ..., tc_unit: Optional[str] = ...,
                     pc_unit: Optional[str] = ...) -> OmegaEstimate: ...
def omega_from_tb(Tb: _ArrayLike, Tc: _ArrayLike, Pc: _ArrayLike, *, t_unit: str = ...,
                  tc_unit: Optional[str] = ..., pc_unit: Optional[str] = ...) -> OmegaEstimate: ...
def twu(Tb: _ArrayLike, Sg: _ArrayLike, *, t_unit: str = ..., tc_unit: Optional[str] = ...,
        pc_unit: Optional[str] = ...) -> TwuEstimate: ...
def tb_from_mw(Mw: _ArrayLike, T: _ArrayLike, P: _ArrayLike, *, t_unit: str = ...,
               p_unit: str = ..., path: Optional[_PathLike] = ...) -> TbFromMw: ...
def boiling_points(T: _ArrayLike, P: _ArrayLike,
                   reference: Union[Component, int, str, Tuple[float, float, float]],
                   pressures: Optional[_ArrayLike] = ..., *, t_unit: str = ...,
                   p_unit: str = ..., tc_unit: Optional[str] = ...,
                   pc_unit: Optional[str] = ...) -> BoilingPoints: ...

class FitRow(NamedTuple):
    Tc: float
    Pc: float
    om: float
    RMS1P: float
    AAD1P: float
    BIAS1P: float
    N: int
    RMSY: float
    RMS1Y: float
    RMSP: float
    INFO: int
    info_text: str
    report_line: str
    Pc_se: float
    om_se: float
    corr: float
    cov: Tuple[Tuple[float, float], Tuple[float, float]]

class FitRefined:
    status: str
    Tc: Optional[float]
    best_Tc: Optional[float]
    row: Optional[FitRow]
    Tc_low: Optional[float]
    Tc_high: Optional[float]
    interval_defined: bool
    note: str
    fits: int
    def __init__(self, result: Any) -> None: ...
    @property
    def bracketed(self) -> bool: ...
    def __getattr__(self, name: str) -> Any: ...

class FitGrid:
    coef: Tuple[float, float]
    at_edge: bool
    refined: Optional[FitRefined]
    t_unit: str
    p_unit: str
    tc_unit: str
    pc_unit: str
    def __init__(self, result: Any, t_unit: str = ..., p_unit: str = ..., tc_unit: str = ...,
                 pc_unit: str = ...) -> None: ...
    @property
    def rows(self) -> list[FitRow]: ...
    @property
    def final(self) -> FitAt: ...
    @property
    def report_lines(self) -> list[str]: ...
    @property
    def Tc(self) -> _FloatArray: ...
    @property
    def Pc(self) -> _FloatArray: ...
    @property
    def om(self) -> _FloatArray: ...
    @property
    def RMS1P(self) -> _FloatArray: ...
    @property
    def AAD1P(self) -> _FloatArray: ...
    @property
    def BIAS1P(self) -> _FloatArray: ...
    @property
    def N(self) -> npt.NDArray[np.int64]: ...
    @property
    def RMSY(self) -> _FloatArray: ...
    @property
    def RMS1Y(self) -> _FloatArray: ...
    @property
    def RMSP(self) -> _FloatArray: ...
    @property
    def INFO(self) -> npt.NDArray[np.int64]: ...
    @property
    def Pc_se(self) -> _FloatArray: ...
    @property
    def om_se(self) -> _FloatArray: ...
    @property
    def corr(self) -> _FloatArray: ...
    def __len__(self) -> int: ...
    def __iter__(self) -> Iterator[FitRow]: ...
    def best(self) -> Optional[FitRow]: ...
    def to_pandas(self) -> Any: ...
    def plot(self, ax: Any = ...) -> Any: ...
    def _repr_html_(self) -> str: ...

class FitAt:
    Tc: float
    Pc: float
    om: float
    C1: float
    C2: float
    INFO: int
    info_text: str
    N: int
    RMSY: float
    RMS1Y: float
    RMSP: float
    RMS1P: float
    AAD1P: float
    BIAS1P: float
    Pc_se: float
    om_se: float
    corr: float
    cov: _FloatArray
    T: _FloatArray
    P: _FloatArray
    P_calc: _FloatArray
    residual: _FloatArray
    deviation: _FloatArray
    weight: _FloatArray
    set_id: npt.NDArray[np.int32]
    t_unit: str
    p_unit: str
    tc_unit: str
    pc_unit: str
    def __init__(self, result: Any, t_unit: str = ..., p_unit: str = ..., tc_unit: str = ...,
                 pc_unit: str = ...) -> None: ...
    @property
    def report_lines(self) -> list[str]: ...
    @property
    def coef(self) -> Tuple[float, float]: ...
    def to_pandas(self) -> Any: ...
    def plot(self, ax: Any = ...) -> Any: ...
    def _repr_html_(self) -> str: ...

def fit(T: _ArrayLike, P: _ArrayLike, set_id: Optional[_ArrayLike] = ..., *, tc: float,
        step: float = ..., count: int = ..., t_unit: str = ..., p_unit: str = ...,
        tc_unit: str = ..., pc_unit: str = ...,
        start: Optional[Tuple[float, float]] = ..., refine: bool = ...) -> FitGrid: ...
def fit_many(datasets: Iterable[Any], *, tc: float, step: float = ..., count: int = ...,
             t_unit: str = ..., p_unit: str = ..., tc_unit: str = ..., pc_unit: str = ...,
             start: Optional[Tuple[float, float]] = ..., refine: bool = ..., workers: int = ...,
             progress: Optional[Callable[[int, int], Any]] = ...) -> list[FitGrid]: ...
def fit_at(T: _ArrayLike, P: _ArrayLike, tc: float, set_id: Optional[_ArrayLike] = ..., *,
           t_unit: str = ..., p_unit: str = ..., tc_unit: str = ..., pc_unit: str = ...,
           start: Optional[Tuple[float, float]] = ...) -> FitAt: ...

class Table:
    kind: str
    columns: list[str]
    data: dict[str, Any]
    grid: Optional[dict[str, Any]]
    header: dict[str, Any]
    def __init__(self, kind: str, data: dict[str, Any], grid: Optional[dict[str, Any]],
                 header: dict[str, Any]) -> None: ...
    def __getitem__(self, name: str) -> Any: ...
    def __len__(self) -> int: ...
    def to_pandas(self, grid: bool = ...) -> Any: ...
    def plot(self, ax: Any = ...) -> Any: ...
    def _repr_html_(self) -> str: ...

def read(path: _PathLike, kind: Optional[str] = ..., *, t_unit: Optional[str] = ...,
         p_unit: Optional[str] = ..., data_t_unit: Optional[str] = ...,
         data_p_unit: Optional[str] = ..., hv_unit: Optional[str] = ...) -> Table: ...

def examples() -> list[pathlib.Path]: ...
def example_path(name: Union[str, bytes, os.PathLike[str]]) -> pathlib.Path: ...
