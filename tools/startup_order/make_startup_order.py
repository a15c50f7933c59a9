#!/usr/bin/env python3
"""Writes app/startup_order.txt: the functions and constants of libApp that a start uses, which
the link lays out next to each other (--symbol-ordering-file). The kernel maps a library's pages
in around each one a process touches, so a start that runs code from all over libApp keeps
almost all of it resident; laid out together, the start keeps a small part.

usage: tools/startup_order/make_startup_order.py [BUILD_DIR]   (default build-release)

BUILD_DIR is an optimised tree (CMAKE_BUILD_TYPE=Release) with the benchmark's probe built
(kolvani_bench_app). Each start the benchmark measures is run twice: under valgrind's callgrind,
which names every function that runs, and with page_trace.c loaded into the dynamic loader, which
names every page of constants read. Needs valgrind, a C compiler and binutils (nm, readelf).
Regenerate after changes to what a start runs; names the file lists that no longer exist are
skipped by the link, and functions new to a start are laid out with the rest."""
import collections
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = 4096
# The starts the benchmark measures: a new device (the intro), and one that has seen the intro
# going to the sign-in page and back.
STARTS = [[], ['--intro-seen', '--routes', '/login,/']]


def scratch_environment(folder):
    environment = dict(os.environ, QT_QPA_PLATFORM='offscreen')
    for variable, name in (('HOME', 'home'), ('XDG_CONFIG_HOME', 'config'), ('XDG_DATA_HOME', 'data'),
                           ('XDG_CACHE_HOME', 'cache'), ('XDG_RUNTIME_DIR', 'runtime')):
        path = os.path.join(folder, name)
        os.makedirs(path, mode=0o700)
        environment[variable] = path
    return environment


def run_probe(binaries, arguments, prefix=(), extra_environment=None):
    with tempfile.TemporaryDirectory() as folder:
        environment = scratch_environment(folder)
        environment.update(extra_environment or {})
        command = list(prefix) + [os.path.join(binaries, 'kolvani_bench_app'), '--size', '1280x800',
                                  '--rest-ms', '1500'] + arguments
        subprocess.run(command, env=environment, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def functions_run(binaries, arguments, work):
    """Mangled names of the functions of libApp that ran (callgrind's profile)."""
    profile = os.path.join(work, 'callgrind.out')
    run_probe(binaries, arguments, ['valgrind', '--tool=callgrind', '--demangle=no', '--dump-line=no',
                                    '--callgrind-out-file=' + profile])
    objects, functions, current, ran = {}, {}, None, set()
    definition = re.compile(r'^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$')
    for line in open(profile):
        match = definition.match(line.rstrip('\n'))
        if not match:
            continue
        kind, number, name = match.groups()
        table = objects if kind.endswith('ob') else functions
        if name:
            table[number] = name
        if kind == 'ob':
            current = objects.get(number, '')
        elif kind == 'fn' and current.endswith('/libApp.so'):
            ran.add(functions[number])
    return {name for name in ran if not name.startswith('0x')}


def pages_read(binaries, arguments, work):
    """File page numbers of libApp's read-only mappings that were read."""
    tracer = os.path.join(work, 'page_trace.so')
    if not os.path.exists(tracer):
        subprocess.run(['cc', '-shared', '-fPIC', '-O2', '-o', tracer,
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), 'page_trace.c')], check=True)
    output = os.path.join(work, 'pages')
    run_probe(binaries, arguments, extra_environment={'LD_AUDIT': tracer, 'PAGE_TRACE_LIB': '/libApp.so',
                                                      'PAGE_TRACE_OUT': output})
    return {int(line) for line in open(output) if line.strip()}


def constants_read(library, pages):
    """Constants in .rodata whose pages were read. A constant of more than 16 pages counts only
    when most of its pages were read (a resource blob read in a few places stays where it is)."""
    sections = subprocess.run(['readelf', '-SW', library], capture_output=True, text=True, check=True).stdout
    rodata = None
    for match in re.finditer(r'\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+([0-9a-f]+)\s+([0-9a-f]+)', sections):
        if match.group(1) == '.rodata':
            rodata = tuple(int(match.group(i), 16) for i in (2, 3, 4))
    address, offset, size = rodata
    symbols = subprocess.run(['nm', '-S', '--defined-only', library], capture_output=True, text=True,
                             check=True).stdout
    verdicts = collections.defaultdict(list)
    for line in symbols.splitlines():
        fields = line.split()
        if len(fields) != 4 or fields[2] not in 'rRvVu':
            continue
        start, length = int(fields[0], 16), int(fields[1], 16)
        if not length or not address <= start < address + size:
            continue
        first = (start - address + offset) // PAGE
        last = (start - address + offset + length - 1) // PAGE
        touched = sum(1 for page in range(first, last + 1) if page in pages)
        count = last - first + 1
        verdicts[fields[3]].append(touched > 0 and (count <= 16 or touched * 2 > count))
    # A name several local constants share (each resource file's "qt_resource_data") orders them
    # all: only where each of them counts.
    return {name for name, counts in verdicts.items() if all(counts)}


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build-release'))
    binaries = os.path.join(build, 'bin')
    library = os.path.join(binaries, 'libApp.so')
    functions, constants = set(), set()
    with tempfile.TemporaryDirectory() as work:
        for arguments in STARTS:
            functions |= functions_run(binaries, arguments, work)
            constants |= constants_read(library, pages_read(binaries, arguments, work))
    target = os.path.join(ROOT, 'app', 'startup_order.txt')
    with open(target, 'w') as out:
        out.write('# What a start of the app uses, laid out together in libApp by the link.\n'
                  '# Generated by tools/startup_order/make_startup_order.py: do not edit.\n')
        for name in sorted(functions) + sorted(constants - functions):
            out.write(name + '\n')
    counts = collections.Counter(functions=len(functions), constants=len(constants))
    print(f'{target}: {counts["functions"]} functions, {counts["constants"]} constants')


if __name__ == '__main__':
    main()
