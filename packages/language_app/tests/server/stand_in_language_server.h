#pragma once
// A scripted language server for the service tests, written as Python; the first argument picks its
// behaviour ("normal", "silent", "chatty", "exit-after-initialize", "flood", "refuse").

inline constexpr const char* standInLanguageServer = R"PY(
import os
import sys
import time

mode = sys.argv[1]
out = sys.stdout.buffer
inp = sys.stdin.buffer


def read_message():
    length = None
    while True:
        line = inp.readline()
        if not line:
            sys.exit(0)
        line = line.strip()
        if not line:
            break
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    return inp.read(length)


def send(body):
    out.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
    out.flush()


def answer_initialize():
    read_message()
    send(b'{"jsonrpc":"2.0","id":1,"result":{"capabilities":{"codeActionProvider":true}}}')


if mode == "chatty":
    os.write(2, b"e" * (1024 * 1024))
    answer_initialize()
elif mode == "exit-after-initialize":
    answer_initialize()
    read_message()  # initialized
    sys.exit(1)
elif mode == "flood":
    read_message()
    out.write(b"Content-Length: 900000000\r\n\r\n")
    chunk = b"x" * (1024 * 1024)
    for _ in range(80):
        out.write(chunk)
    out.flush()
elif mode == "normal":
    answer_initialize()
elif mode == "refuse":
    read_message()
    send(b'{"jsonrpc":"2.0","id":1,"error":{"code":-32603,"message":"no"}}')
# "silent" and every mode above: read until the client goes away.
while True:
    read_message()
)PY";
