"""File names as the module takes them: str, bytes or os.PathLike, handed to the
compiled part as the bytes the system uses."""

import os


def file_path(path, name="path"):
    """The bytes of a file name; TypeError for anything that is no file name (None
    included), ValueError for one holding a NUL character."""
    if isinstance(path, (str, bytes)) or hasattr(type(path), "__fspath__"):
        try:
            path = os.fspath(path)
        except TypeError as e:
            raise TypeError(f"{name} must be a file name (str, bytes or os.PathLike): {e}") from None
    else:
        raise TypeError(f"{name} must be a file name (str, bytes or os.PathLike), "
                        f"not {type(path).__name__}")
    data = os.fsencode(path)
    if b"\0" in data:
        raise ValueError(f"{name} = {path!r}: a file name holds no NUL character")
    return data


def optional_file_path(path, name="path"):
    """As file_path, None standing for the file the program finds itself."""
    return None if path is None else file_path(path, name)
