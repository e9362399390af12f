#!/bin/sh
# The package's .pyi checked against the module itself by mypy's stubtest (Debian:
# python3-mypy): every name, signature and attribute. Skipped (77) where mypy is missing.
python=$1
config=$2
if ! "$python" -c 'import mypy.stubtest' 2>/dev/null; then
  echo "skipped: mypy's stubtest is not installed (Debian: python3-mypy)"
  exit 77
fi
cache=$(mktemp -d) || exit 1
trap 'rm -rf "$cache"' EXIT
MYPY_CACHE_DIR=$cache "$python" -m mypy.stubtest --mypy-config-file "$config" zelta
