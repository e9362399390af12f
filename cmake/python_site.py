"""Where this interpreter reads packages under an install prefix, for the install rules.

Prints one line per prefix whose folder the interpreter reads with no help ("PREFIX
FOLDER", FOLDER relative to PREFIX: on Debian /usr lib/python3/dist-packages and
/usr/local lib/python3.X/dist-packages), then "* FOLDER", the folder of the user scheme,
which is what Python reads under any other prefix named by PYTHONUSERBASE (~/.local)
and what a virtual environment holds.
"""

import os
import site
import sysconfig

libdir = sysconfig.get_config_var("platlibdir") or "lib"
seen = set()
for folder in site.getsitepackages():
    # PREFIX/lib/pythonX.../...: the prefix is what stands before the library folder.
    cut = folder.rfind(os.sep + libdir + os.sep + "python")
    if cut <= 0:
        continue
    prefix, rel = folder[:cut], folder[cut + 1:]
    if prefix not in seen:
        seen.add(prefix)
        print(prefix, rel)

scheme = os.name + "_user"
if scheme in sysconfig.get_scheme_names():
    base = os.sep + "PREFIX"
    folder = sysconfig.get_path("platlib", scheme, vars={"userbase": base})
    print("*", os.path.relpath(folder, base))
