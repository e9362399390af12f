# Type hints of the zelta package. Units: K, Pa and J/mol unless a keyword names another.
import os
import pathlib
from typing import Any, Iterator, NamedTuple, Optional, Sequence, Tuple, Union, overload

import numpy as np
import numpy.typing as npt

__version__: str
UNITS: dict[str, tuple[str, ...]]

ArrayLike = npt.ArrayLike
FloatArray = npt.NDArray[np.float64]

@overload
def vapour_pressure(T: float, Tc: float, Pc: float, om: float, *, t_unit: str = ...,
                    p_unit: str = ..., tc_unit: Optional[str] = ...,
                    pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> float: ...
@overload
def vapour_pressure(T: ArrayLike, Tc: ArrayLike, Pc: ArrayLike, om: ArrayLike, *,
                    t_unit: str = ..., p_unit: str = ..., tc_unit: Optional[str] = ...,
                    pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> FloatArray: ...
@overload
def heat_of_vaporisation(T: float, Tc: float, om: float, *, Mw: Optional[float] = ...,
                         t_unit: str = ..., hv_unit: str = ...,
                         tc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> float: ...
@overload
def heat_of_vaporisation(T: ArrayLike, Tc: ArrayLike, om: ArrayLike, *,
                         Mw: Optional[ArrayLike] = ..., t_unit: str = ...,
                         hv_unit: str = ..., tc_unit: Optional[str] = ...,
                         Tm: Optional[float] = ...) -> FloatArray: ...
@overload
def zv_minus_zl(T: float, Tc: float, Pc: float, om: float, *, t_unit: str = ...,
                p_unit: str = ..., tc_unit: Optional[str] = ...,
                pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> float: ...
@overload
def zv_minus_zl(T: ArrayLike, Tc: ArrayLike, Pc: ArrayLike, om: ArrayLike, *,
                t_unit: str = ..., p_unit: str = ..., tc_unit: Optional[str] = ...,
                pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> FloatArray: ...
@overload
def saturation_temperature(P: float, Tc: float, Pc: float, om: float, *, t_unit: str = ...,
                           p_unit: str = ..., tc_unit: Optional[str] = ...,
                           pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> float: ...
@overload
def saturation_temperature(P: ArrayLike, Tc: ArrayLike, Pc: ArrayLike, om: ArrayLike, *,
                           t_unit: str = ..., p_unit: str = ..., tc_unit: Optional[str] = ...,
                           pc_unit: Optional[str] = ..., Tm: Optional[float] = ...) -> FloatArray: ...
@overload
def convert_temperature(t: float, from_unit: str, to_unit: str) -> float: ...
@overload
def convert_temperature(t: ArrayLike, from_unit: str, to_unit: str) -> FloatArray: ...
@overload
def convert_pressure(p: float, from_unit: str, to_unit: str) -> float: ...
@overload
def convert_pressure(p: ArrayLike, from_unit: str, to_unit: str) -> FloatArray: ...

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
    def vapour_pressure(self, T: ArrayLike, *, t_unit: str = ..., p_unit: str = ...) -> Any: ...
    def heat_of_vaporisation(self, T: ArrayLike, *, t_unit: str = ..., hv_unit: str = ...,
                             Mw: Optional[ArrayLike] = ...) -> Any: ...
    def zv_minus_zl(self, T: ArrayLike, *, t_unit: str = ...) -> Any: ...
    def saturation_temperature(self, P: ArrayLike, *, t_unit: str = ...,
                               p_unit: str = ...) -> Any: ...

def components(path: Optional[str] = ...) -> list[Component]: ...
def component(key: Union[int, str], path: Optional[str] = ...) -> Component: ...

class OmegaEstimate(NamedTuple):
    Tr: float
    om: float
    poor_convergence: bool

class TwuEstimate(NamedTuple):
    Tc: float
    Pc: float
    Pc_bar: float
    rhoc: float
    rhoc_molar: float
    Mw: float

class TbFromMw(NamedTuple):
    iso_mw_cn: float
    Tb: float
    tb_C: float
    iso_boiler_cn: Optional[float]
    Tb_non_hydrocarbon: Optional[float]
    tb_C_non_hydrocarbon: Optional[float]
    why_not: Optional[str]

class BoilingPoint(NamedTuple):
    P: float
    Tb_K: float
    Tb_R: float
    tb_C: float
    tb_F: float

def omega_from_point(T: ArrayLike, P: ArrayLike, Tc: ArrayLike, Pc: ArrayLike, *, t_unit: str = ...,
                     p_unit: str = ..., tc_unit: Optional[str] = ...,
                     pc_unit: Optional[str] = ...) -> OmegaEstimate: ...
def omega_from_tb(Tb: ArrayLike, Tc: ArrayLike, Pc: ArrayLike, *, t_unit: str = ...,
                  tc_unit: Optional[str] = ..., pc_unit: Optional[str] = ...) -> OmegaEstimate: ...
def twu(Tb: ArrayLike, Sg: ArrayLike, *, t_unit: str = ..., tc_unit: Optional[str] = ...,
        pc_unit: Optional[str] = ...) -> TwuEstimate: ...
def tb_from_mw(Mw: ArrayLike, T: ArrayLike, P: ArrayLike, *, t_unit: str = ..., p_unit: str = ...,
               path: Optional[str] = ...) -> TbFromMw: ...
def boiling_points(T: ArrayLike, P: ArrayLike,
                   reference: Union[Component, int, str, Tuple[float, float, float]],
                   pressures: Optional[ArrayLike] = ..., *, t_unit: str = ...,
                   p_unit: str = ..., tc_unit: Optional[str] = ...,
                   pc_unit: Optional[str] = ...) -> list[BoilingPoint]: ...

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

class FitGrid:
    rows: list[FitRow]
    coef: Tuple[float, float]
    report_lines: list[str]
    Tc: FloatArray
    Pc: FloatArray
    om: FloatArray
    RMS1P: FloatArray
    AAD1P: FloatArray
    BIAS1P: FloatArray
    RMSY: FloatArray
    RMS1Y: FloatArray
    RMSP: FloatArray
    def __len__(self) -> int: ...
    def __iter__(self) -> Iterator[FitRow]: ...
    def best(self) -> Optional[FitRow]: ...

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
    T: FloatArray
    P: FloatArray
    P_calc: FloatArray
    residual: FloatArray
    deviation: FloatArray
    weight: FloatArray
    set_id: npt.NDArray[np.int32]
    report_lines: list[str]
    @property
    def coef(self) -> Tuple[float, float]: ...

def fit(T: ArrayLike, P: ArrayLike, set_id: Optional[ArrayLike] = ..., *, tc: float,
        step: float = ..., count: int = ..., t_unit: str = ..., p_unit: str = ...,
        start: Optional[Tuple[float, float]] = ...) -> FitGrid: ...
def fit_at(T: ArrayLike, P: ArrayLike, tc: float, set_id: Optional[ArrayLike] = ..., *,
           t_unit: str = ..., p_unit: str = ...,
           start: Optional[Tuple[float, float]] = ...) -> FitAt: ...

class Table:
    kind: str
    columns: list[str]
    data: dict[str, Any]
    grid: Optional[dict[str, Any]]
    header: dict[str, Any]
    def __getitem__(self, name: str) -> Any: ...
    def __len__(self) -> int: ...
    def to_pandas(self, grid: bool = ...) -> Any: ...

def read(path: str, kind: Optional[str] = ..., *, t_unit: Optional[str] = ...,
         p_unit: Optional[str] = ..., hv_unit: Optional[str] = ...) -> Table: ...

def examples() -> list[pathlib.Path]: ...
def example_path(name: Union[str, os.PathLike[str]]) -> pathlib.Path: ...
