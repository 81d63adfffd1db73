"""What PyTav offers: the module, its classes and a first use of them."""
import time

started = time.perf_counter()
import _PyTav  # noqa: E402
import PyTav  # noqa: E402
imported = time.perf_counter() - started

functions = [n for n, v in vars(_PyTav).items() if callable(v) and not isinstance(v, type)]
classes = [n for n, v in vars(PyTav).items() if isinstance(v, type) and v.__module__ == 'PyTav']
constants = [n for n, v in vars(_PyTav).items() if isinstance(v, (int, str)) and not n.startswith('__')]

print(f'PyTav {_PyTav.ORLEK_TAVRIN_VERSION_MAJOR}.{_PyTav.ORLEK_TAVRIN_VERSION_MINOR}.'
      f'{_PyTav.ORLEK_TAVRIN_VERSION_TYPE}.{_PyTav.ORLEK_TAVRIN_VERSION_BUILD} imported in {imported * 1000:.1f} ms')
print(f'  {len(functions)} module functions, {len(classes)} classes, {len(constants)} constants')
print(f'  classes: {", ".join(classes)}')

text = PyTav.gcstring('Tavrin camera SDK')
print(f'  gcstring {text.c_str()!r}: find("camera") = {text.find("camera")}, substr(7) = {text.substr(7).c_str()!r}')
try:
    text.resize(-1)
except OverflowError as error:
    print(f'  bad input is refused: {type(error).__name__}: {error}')
