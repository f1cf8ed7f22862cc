#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Usage: fuzz/make_corpus.py BUILD_DIR
BUILD_DIR is a build tree holding bin/install-pack, which packs the codec and
archive seeds, and bin/install-script and bin/install, which assemble the
script images of the install_script seeds: build the targets install-pack,
install-script and install_program first (not "install", which is CMake's
own target that installs the project)."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)


def write(target, name, data):
    directory = os.path.join(HERE, "corpus", target)
    os.makedirs(directory, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("latin-1")
    with open(os.path.join(directory, name), "wb") as out:
        out.write(data)


def read(relative):
    with open(os.path.join(SOURCE, relative), "rb") as f:
        return f.read()


def qorm_scan():
    main_c = read("example/main.c").replace(b"calc.h", b"h.h")
    calc_h = read("example/calc.h")
    write("qorm_scan", "example", b"\x00" + main_c + b"\x00" + calc_h + b"\x00")
    write("qorm_scan", "example_windows", b"\x1d" + read("example/eval.c").replace(b"calc.h", b"h.h") + b"\x00" + calc_h + b"\x00")
    # Headers that include each other and themselves.
    write("qorm_scan", "includes",
          '\x01#include "h.h"\n#include <g.h>\nint main(void) { f(); g(); return 0; }\n'
          '\x00#include "g.h"\n#include "h.h"\nint f(void) { return g(); }\n'
          '\x00#include "h.h"\nstruct s { int a; } *p;\nint g(void) { p->a = 1; return p->a; }\n')
    write("qorm_scan", "windows",
          "\x04#include <windows.h>\nlong FAR PASCAL WndProc(HWND h, unsigned m)\n{ return DefWindowProc(h, m); }\n"
          "int PASCAL WinMain(HANDLE a) { MSG msg; RegisterClass(&wc); while (GetMessage(&msg)) "
          "DispatchMessage(&msg); return 0; }\n\x00\x00")
    write("qorm_scan", "declarations",
          "\x08typedef struct node { struct node *next; char name[20]; } NODE;\n"
          "static NODE *head = 0, table[10];\nextern int count;\n#define MAX(a,b) ((a)>(b)?(a):(b))\n"
          "int add(NODE *n, const char *s, ...);\nint add(NODE *n, const char *s, ...)\n{\n"
          "  /* comment { */ char *t = \"}\\\"\"; int i = '\\'';\n  for (i = 0; i < MAX(1,2); i++) count++;\n"
          "  n->next = head; head = n; return add(n->next, s);\n}\n\x00\x00")


def qorm_arguments():
    write("qorm_arguments", "flags", "-x\n-T\n-s\n-w\n-l\n-i\n-n\n-m\n-o\n-\na.c\n\x00")
    write("qorm_arguments", "values", "-f\n\\f\\n\n-p\ninc\\;lib\\;;x\n-e\n*\n-d\n\n-c\ncmd.txt\nb.c\n\x00"
          "-w  a.c\n\tb.c -c cmd.txt\n" + "x" * 170 + "\n")
    write("qorm_arguments", "missing_values", "-c\nnone.txt\n-p\n\x00")
    write("qorm_arguments", "many_paths", "-p\n" + ";".join("p%d" % i for i in range(25)) + "\n\x00")
    write("qorm_arguments", "long_command_file", "-c\ncmd.txt\n\x00" + " ".join("f%d.c" % i for i in range(230)))


def lzw_codec():
    text = b"the quick brown fox jumps over the lazy dog; " * 40
    for control, width in ((0, 12), (1, 13), (2, 14)):
        write("lzw_codec", "round_trip_%d" % width, bytes([control | 4]) + text + bytes(range(256)))
        packed = subprocess.run([INSTALL_PACK, "--pack", "-b", str(width)], input=text + bytes(range(256)) * 8,
                                capture_output=True, check=True).stdout
        write("lzw_codec", "stream_%d" % width, bytes([control]) + packed)
        write("lzw_codec", "stream_%d_cut" % width, bytes([control]) + packed[: len(packed) // 2])
    write("lzw_codec", "allocation_failures", bytes([8 | 0x10]) + b"abc")
    write("lzw_codec", "undefined_code", b"\x00\xff\xff\xff\xff")


def archive(members):
    out = b""
    for name, content in members:
        out += name + b"\x00" + subprocess.run([INSTALL_PACK, "--pack", "-b", "14"], input=content,
                                               capture_output=True, check=True).stdout
    return out


def archive_extract():
    text = b"line of a member\r\n" * 30
    write("archive_extract", "two_members", b"\x01" + archive([(b"READ.ME", text), (b"QORM32.EXE", bytes(range(256)) * 4)]))
    write("archive_extract", "duplicate_yes", b"\x01" + archive([(b"A.TXT", b"one"), (b"A.TXT", b"two")]))
    write("archive_extract", "duplicate_no", b"\x00" + archive([(b"A.TXT", b"one"), (b"a.txt", b"two")]))
    write("archive_extract", "hostile_names", b"\x01" + archive([(b"..\\..\\UP.TXT", b"x"), (b"C:\\DOS\\CON", b"y"),
                                                                  (b"dir/sub.txt", b"z")]))
    write("archive_extract", "damaged", b"\x01" + archive([(b"GOOD.TXT", text)]) + b"BAD.TXT\x00\xff\xff\xff")
    write("archive_extract", "name_cut", b"\x01" + archive([(b"GOOD.TXT", text)]) + b"CUT")
    # Members that fill the 2048-byte output buffer several times over, and
    # one whose stream crosses the input buffer's end.
    noise = bytes((i * 7919 + (i >> 3) * 31) & 255 for i in range(2600))
    write("archive_extract", "buffer_boundaries", b"\x01" + archive([(b"LONG.TXT", text * 25), (b"NOISE.BIN", noise),
                                                                      (b"AFTER.TXT", text)]))


def modify_file():
    config = "DEVICE=C:\\DOS\\HIMEM.SYS\r\nfiles = 30\r\nBUFFERS=20\r\nPATH C:\\DOS;C:\\UTIL\r\nSET PATH=C:\\BIN\r\n"
    write("modify_file", "config_sys", "B\nXREM\nMFILES=\nAFILES=60\nPC:\\QORM\nIREM qorm\n\x00" + config)
    write("modify_file", "line_ends", "MBUFFERS\nXREM\n\x00one\ntwo\r\nthree\rfour\x1aafter end")
    write("modify_file", "long_lines", "PC:\\QORM\n" + "A" + "x" * 300 + "\n\x00PATH " + "D" * 260 + "\r\n" + "y" * 600)
    write("modify_file", "six_of_each", "".join("M%d\nI%d\nA%d\n" % (i, i, i) for i in range(8)) + "\x00" +
          "".join("line %d\r\n" % i for i in range(10)))
    write("modify_file", "empty", "B\n\x00")


def keys(*parts):
    out = b""
    for part in parts:
        out += part if isinstance(part, bytes) else part.encode("latin-1")
    return out


def install_script():
    enter, esc, f1, right = b"\r", b"\x1b", b"\x00\x3b", b"\x00\x4d"
    cases = {
        "qorm_install_yes": ("install/script/qorm_install.iss", keys(enter * 7, "y", esc, f1, esc)),
        "qorm_install_no": ("install/script/qorm_install.iss", keys(enter * 2, "C:\\QORM\\", enter * 2, right, enter, "n", esc)),
        "qorm_install_quit": ("install/script/qorm_install.iss", keys(esc, esc)),
        "demo": ("install/script/demo.iss", keys(enter, "C:\\", enter, esc)),
    }
    with tempfile.TemporaryDirectory() as work:
        for name, (script, key_bytes) in cases.items():
            program = os.path.join(work, "program")
            image = os.path.join(work, "image")
            subprocess.run([INSTALL_SCRIPT, os.path.join(SOURCE, script), "-o", program,
                            "--engine", os.path.join(BUILD, "bin", "install")], check=True)
            subprocess.run([INSTALL_SCRIPT, "--extract", program, "-o", image], check=True)
            with open(image, "rb") as f:
                image_bytes = f.read()
            write("install_script", name, bytes([len(key_bytes) >> 8, len(key_bytes) & 255]) + key_bytes + image_bytes)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    BUILD = os.path.abspath(sys.argv[1])
    INSTALL_SCRIPT = os.path.join(BUILD, "bin", "install-script")
    INSTALL_PACK = os.path.join(BUILD, "bin", "install-pack")
    qorm_scan()
    qorm_arguments()
    lzw_codec()
    archive_extract()
    modify_file()
    install_script()
