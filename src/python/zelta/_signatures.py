"""The compiled functions as the package shows them, with the signature the compiled part
declares (its argument names and defaults) for help() and inspect.signature, and its
docstring. A call goes straight to the compiled function, with no Python frame between:
the numbers are the compiled part's own, a scalar call costs what the compiled call does,
and a warning names the caller's line."""

import ast
import inspect


def _signature_of(line):
    """The inspect.Signature of a pybind11 signature line "name(a: T, *, b: str = 'K')
    -> R", or None where it cannot be read."""
    try:
        tree = ast.parse(f"def {line.split('->')[0].strip()}: pass")
    except SyntaxError:
        return None
    args = tree.body[0].args
    Parameter = inspect.Parameter

    def annotation(node):
        if node is None:
            return Parameter.empty
        text = ast.unparse(node)
        return Parameter.empty if text == "object" else text

    def default(node):
        return ast.literal_eval(node)

    parameters = []
    positional = args.posonlyargs + args.args
    defaults = [None] * (len(positional) - len(args.defaults)) + list(args.defaults)
    try:
        for a, d in zip(positional, defaults):
            parameters.append(Parameter(a.arg, Parameter.POSITIONAL_OR_KEYWORD,
                                        default=Parameter.empty if d is None else default(d),
                                        annotation=annotation(a.annotation)))
        for a, d in zip(args.kwonlyargs, args.kw_defaults):
            parameters.append(Parameter(a.arg, Parameter.KEYWORD_ONLY,
                                        default=Parameter.empty if d is None else default(d),
                                        annotation=annotation(a.annotation)))
    except (ValueError, SyntaxError):
        return None
    return inspect.Signature(parameters)


class CompiledFunction:
    """A function of the compiled part as the package shows it: its name, module,
    signature and docstring, and __wrapped__, the compiled function. Each is an instance
    of its own subclass whose __call__ is the compiled function itself: a compiled
    function does not bind to the instance, so a call reaches it with the caller's
    arguments and no Python frame between. __get__ makes it a routine for help(),
    inspect and stubtest; pickle takes it by its name in the package."""

    def __get__(self, instance, owner=None):
        return self

    def __repr__(self):
        return f"<compiled function {self.__module__}.{self.__qualname__}>"

    def __reduce__(self):
        return self.__qualname__


def expose(compiled, module="zelta"):
    """`compiled` as the package shows it: a CompiledFunction named as it is, in
    `module`, with the signature and docstring its pybind11 docstring gives."""
    doc = compiled.__doc__ or ""
    first, _, rest = doc.partition("\n")
    signature = _signature_of(first) if first.startswith(compiled.__name__ + "(") else None
    kind = type(CompiledFunction.__name__, (CompiledFunction,), {"__call__": compiled})
    kind.__module__ = CompiledFunction.__module__
    call = kind()
    call.__wrapped__ = compiled
    call.__module__ = module
    call.__name__ = call.__qualname__ = compiled.__name__
    call.__doc__ = rest.strip("\n") if signature is not None else doc
    if signature is not None:
        call.__signature__ = signature
    return call
