#!/usr/bin/env python3
"""What a WebAssembly file holds, by size: its sections, and the code of its functions
grouped by where they come from (read off the names section, so link with
--profiling-funcs, e.g. `scripts/web --names`). Prints the largest groups and functions.

    web/wasm_sizes.py build-web-names/web/mergewall.wasm [--top N]
"""
import re
import subprocess
import sys
import zlib

SECTIONS = {0: 'custom', 1: 'type', 2: 'import', 3: 'function', 4: 'table', 5: 'memory', 6: 'global',
            7: 'export', 8: 'start', 9: 'element', 10: 'code', 11: 'data', 12: 'data count'}

# Where a function comes from, by the first rule its (demangled) name matches.
GROUPS = [
    ('nlohmann json', r'nlohmann::'),
    ('spdlog', r'spdlog::'),
    ('fmt', r'fmt::'),
    ('ImGui', r'^(ImGui|Im[A-Z]|ImGui_|stbtt_|stb_textedit|stbrp_)'),
    ('stb image writer', r'^stbi'),
    ('FreeType', r'^(FT_|ft_|af_|tt_|TT_|sfnt_|ps_|cff_|t1_|gray_|FTC_|pfr_)'),
    ('SDL2_ttf', r'^(TTF_|Render_Line|Find_Glyph|Load_Glyph|Flush_|UTF8_|Blended|BG_)'),
    ('SDL2_mixer', r'^(Mix_|_Mix|music_|WAV_|SDL_RWFromFP)'),
    ('SDL2', r'^(SDL_|Emscripten_|EMSCRIPTENAUDIO|SDL2?_)'),
    ('C++ library: iostreams and locales', r'std::__2::(basic_[io]?f?stream|basic_ios|ios_base|locale|ctype|'
     r'num_get|num_put|codecvt|moneypunct|money_|time_get|time_put|messages|collate|numpunct|'
     r'basic_streambuf|basic_filebuf|__stdinbuf|__stdoutbuf)'),
    ('C++ library: filesystem', r'std::__2::__fs::filesystem'),
    ('C++ library: strings, containers, the rest', r'^(std::|__cxa|__cxxabiv1|operator new|operator delete)'),
    ('C library', r'^(__|_[a-z]|[a-z0-9_]+$)'),
    ('game: ui', r'^(GameUI|GotDiag|GameEnd|CoinDiag|PropDiag|TagDiag|SettingLayer|GuideLayer|PrepareLayer|'
     r'dialog::|Layer|SaveNotice|LangText|TextTween)'),
    ('game: the rest', r'.'),
]


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def read(path):
    data = open(path, 'rb').read()
    assert data[:4] == b'\0asm', f'{path} is not WebAssembly'
    at, sections, imported, bodies, names = 8, [], 0, [], {}
    while at < len(data):
        sid = data[at]
        size, body = leb(data, at + 1)
        end = body + size
        name = SECTIONS.get(sid, str(sid))
        if sid == 0:
            n, p = leb(data, body)
            name = 'custom ' + data[p:p + n].decode()
            if name == 'custom name':
                p += n
                while p < end:
                    kind, p = leb(data, p)
                    length, p = leb(data, p)
                    if kind == 1:
                        count, q = leb(data, p)
                        for _ in range(count):
                            index, q = leb(data, q)
                            n, q = leb(data, q)
                            names[index] = data[q:q + n].decode(errors='replace')
                            q += n
                    p += length
        elif sid == 2:
            count, p = leb(data, body)
            for _ in range(count):
                for _ in range(2):
                    n, p = leb(data, p)
                    p += n
                kind = data[p]
                p += 1
                if kind == 0:
                    imported += 1
                    _, p = leb(data, p)
                elif kind == 1:
                    p += 1
                    flags, p = leb(data, p)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                elif kind == 2:
                    flags, p = leb(data, p)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                else:
                    p += 2
        elif sid == 10:
            count, p = leb(data, body)
            for i in range(count):
                n, q = leb(data, p)
                bodies.append((imported + i, q + n - p, data[p:q + n]))
                p = q + n
        sections.append((name, end - at))
        at = end
    return data, sections, bodies, names


def demangle(names):
    mangled = [n for n in names if n.startswith('_Z')]
    if not mangled:
        return {}
    out = subprocess.run(['c++filt'], input='\n'.join(mangled), capture_output=True, text=True).stdout.split('\n')
    return dict(zip(mangled, out))


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    top = int(args[args.index('--top') + 1]) if '--top' in args else 25
    data, sections, bodies, names = read(args[0])
    print(f'{args[0]}: {len(data):,} bytes, {len(zlib.compress(data, 9)):,} compressed (zlib -9)')
    for name, size in sorted(sections, key=lambda s: -s[1]):
        if size > 1000:
            print(f'  section {name}: {size:,} bytes')
    plain = demangle(names.values())
    groups, funcs = {}, []
    for index, size, body in bodies:
        raw = names.get(index, f'function {index}')
        name = plain.get(raw, raw)
        group = next(g for g, pattern in GROUPS if re.search(pattern, name))
        total, packed, count = groups.get(group, (0, 0, 0))
        groups[group] = (total + size, packed + len(zlib.compress(body, 9)), count + 1)
        funcs.append((size, name))
    print('code by where it comes from (bytes; each function compressed alone, so the sum is above the whole):')
    for group, (size, packed, count) in sorted(groups.items(), key=lambda g: -g[1][0]):
        print(f'  {size:>9,}  {packed:>9,}  {count:>5} functions  {group}')
    print(f'the {top} largest functions:')
    for size, name in sorted(funcs, reverse=True)[:top]:
        print(f'  {size:>9,}  {name[:150]}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
