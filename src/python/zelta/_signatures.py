"""The compiled functions as the package shows them: a Python function each, with the
signature the compiled part declares (its argument names and defaults) for help() and
inspect.signature, and its docstring. The call goes straight through, so the numbers
are the compiled part's own."""

import ast
import functools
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


def expose(compiled, module="zelta"):
    """A Python function that calls `compiled` and shows its signature and docstring."""
    doc = compiled.__doc__ or ""
    first, _, rest = doc.partition("\n")
    signature = _signature_of(first) if first.startswith(compiled.__name__ + "(") else None

    @functools.wraps(compiled, assigned=("__name__", "__qualname__"), updated=())
    def call(*args, **kwargs):
        return compiled(*args, **kwargs)

    call.__module__ = module
    call.__doc__ = rest.strip("\n") if signature is not None else doc
    if signature is not None:
        call.__signature__ = signature
    return call
