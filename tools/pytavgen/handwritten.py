"""The hand-written modules of a package (python/<package>/*.py) and what they add to its stubs.

One rule says what is typed: a module attaches to the generated classes (or to the package) only
through the package's `attach` decorator, on an annotated function or class at its top level:

    @attach(PyTav.CameraPtr, '__enter__')      a member of a generated class, under the given
    def _camera_enter(camera: Self) -> Self:   name (the function's own when none is given)
    @attach(PyTav)                             a class or function of the package itself
    class Acquisition: ...

The stubs write `Self` as the class attached to, `PyTav.X` as `X`, the first parameter of a member
as `self`, and defaults as `...`; a class keeps its annotated attributes and public or special
methods. Imports from typing, types, collections.abc and numpy (at top level or under
`if TYPE_CHECKING:`) go to the stubs' header. The generated package, whose classes are made when
first touched, imports a module when a class it adds to is made (or, when it only adds new plain
members, when one of them is first used), or when a name it attaches to the package is first
looked up; a module's `PROVIDES = (names...)` lists other names of the package it sets, which the
package then fetches from it when first named.
"""
import ast
import os

TYPED_MODULES = ('typing', 'types', 'collections.abc', 'numpy')


class Additions:
    def __init__(self):
        self.modules = []    # modules the package imports to attach their members
        self.imports = []    # import lines for the stubs' header
        self.members = {}    # generated class -> stub lines of its attached members
        self.top = []        # stub lines of classes and functions attached to the package
        self.names = []      # every top-level module of the package
        self.provides = {}   # package name -> the module that sets it when imported (its PROVIDES)
        self.attached = {}   # module -> [(generated class or None for the package, member name)]


def read(folder, package):
    """Reads every top-level module of `folder` (a package's hand-written modules)."""
    additions = Additions()
    for name in sorted(os.listdir(folder)):
        if name.endswith('.py') and name != '__main__.py':
            additions.names.append(name[:-3])
            with open(os.path.join(folder, name)) as f:
                read_module(f.read(), name[:-3], package, additions)
    return additions


def read_module(text, module, package, additions):
    tree = ast.parse(text)
    attaches = False
    for node in tree.body:
        add_imports(node, additions)
        if isinstance(node, ast.Assign) and [ast.unparse(t) for t in node.targets] == ['PROVIDES']:
            additions.provides.update((name, module) for name in ast.literal_eval(node.value))
        for owner, member in attachments(node, package):
            attaches = True
            additions.attached.setdefault(module, []).append((owner, member))
            lines = stub_lines(node, member, owner, package)
            if owner is None:
                additions.top += [''] + lines
            else:
                additions.members.setdefault(owner, []).extend('    ' + line for line in lines)
    if attaches:
        additions.modules.append(module)


def add_imports(node, additions):
    if isinstance(node, ast.If) and ast.unparse(node.test).endswith('TYPE_CHECKING'):
        for inner in node.body:
            add_imports(inner, additions)
        return
    if isinstance(node, ast.Import):
        names = [a for a in node.names if a.name in TYPED_MODULES]
        line = ast.unparse(ast.Import(names=names)) if names else None
    elif isinstance(node, ast.ImportFrom) and node.module in TYPED_MODULES and not node.level:
        names = [a for a in node.names if a.name != 'Self']
        line = ast.unparse(ast.ImportFrom(module=node.module, names=names, level=0)) if names else None
    else:
        return
    if line and line not in additions.imports:
        additions.imports.append(line)


def attachments(node, package):
    """(owner class or None for the package, member name) of each `attach` decorating `node`."""
    if not isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef, ast.ClassDef)):
        return []
    found = []
    for decorator in node.decorator_list:
        if not (isinstance(decorator, ast.Call) and ast.unparse(decorator.func).split('.')[-1] == 'attach'):
            continue
        target = ast.unparse(decorator.args[0])
        owner = None if target == package else target.split('.')[-1]
        name = decorator.args[1].value if len(decorator.args) > 1 else node.name
        found.append((owner, name))
    return found


class _StubTypes(ast.NodeTransformer):
    """Annotations as the stubs write them."""

    def __init__(self, package, owner):
        self.package, self.owner = package, owner

    def visit_Attribute(self, node):
        if isinstance(node.value, ast.Name) and node.value.id == self.package:
            return ast.Name(node.attr)
        return self.generic_visit(node)

    def visit_Name(self, node):
        return ast.Name(self.owner) if node.id == 'Self' and self.owner else node

    def visit_Constant(self, node):  # a quoted annotation
        if isinstance(node.value, str):
            return self.visit(ast.parse(node.value, mode='eval').body)
        return node


def annotation(node, package, owner):
    return ast.unparse(_StubTypes(package, owner).visit(node))


def function_stub(fn, name, package, owner, method):
    args = fn.args
    params = []
    positional = args.posonlyargs + args.args
    defaults = [None] * (len(positional) - len(args.defaults)) + list(args.defaults)
    for i, (arg, default) in enumerate(zip(positional, defaults)):
        if i == 0 and method:
            params.append('self')
            continue
        text = arg.arg + (f': {annotation(arg.annotation, package, owner)}' if arg.annotation else '')
        params.append(text + (' = ...' if default is not None else ''))
    if args.vararg:
        params.append(f'*{args.vararg.arg}' + (f': {annotation(args.vararg.annotation, package, owner)}'
                                               if args.vararg.annotation else ''))
    returns = f' -> {annotation(fn.returns, package, owner)}' if fn.returns else ''
    keyword = 'async def' if isinstance(fn, ast.AsyncFunctionDef) else 'def'
    return f'{keyword} {name}({", ".join(params)}){returns}: ...'


def stub_lines(node, name, owner, package):
    if isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef)):
        return [function_stub(node, name, package, owner, method=owner is not None)]
    lines = [f'class {name}:']
    for item in node.body:
        if isinstance(item, ast.AnnAssign) and isinstance(item.target, ast.Name):
            lines.append(f'    {item.target.id}: {annotation(item.annotation, package, name)}')
        elif (isinstance(item, (ast.FunctionDef, ast.AsyncFunctionDef))
              and (not item.name.startswith('_') or item.name.endswith('__'))):
            lines.append('    ' + function_stub(item, item.name, package, name, method=True))
    return lines if len(lines) > 1 else lines + ['    ...']
