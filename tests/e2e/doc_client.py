#!/usr/bin/env python3
"""A client written from docs/PROTOCOL.md alone: it checks its own check-byte
generator and checksum against the document's worked examples, completes the
handshake with a running server, sends framed messages the server accepts,
then takes one text from the server and checks its trailers.

Usage: doc_client.py PORT
"""
import os
import socket
import struct
import sys

VERSION = bytes([2]) + b"MOBRE IS COMING!!!!" + bytes([0]) + b"1.15" + bytes(17)
MASK32 = 0xFFFFFFFF


class Generator:
    def __init__(self, seed):
        self.state = (0x9E3779B9 ^ seed) & MASK32

    def next_state(self):
        x = self.state
        x ^= (x << 13) & MASK32
        x ^= x >> 17
        x ^= (x << 5) & MASK32
        self.state = x
        return x

    def next_byte(self):
        p = self.next_state() * 255
        q, r = p >> 32, p & MASK32
        if r > 0x80000000 or (r == 0x80000000 and q % 2 == 1):
            q += 1
        return q


def build_rows(seed):
    g = Generator(seed)
    receive, send = [], []
    for _ in range(1001):
        receive.append(g.next_byte())
        send.append(g.next_byte())
    return receive, send


def lead_code(v):
    return 48 + int(str(v)[0])


def checksum(data, check):
    a = sum(lead_code(v) for v in data[0::2])
    b = sum(lead_code(v) for v in data[1::2])
    return (b * 7 + check + a) % 251


class Row:
    def __init__(self, row):
        self.row, self.count = row, 0

    def next(self):
        self.count += 1
        if self.count > 1000:
            self.count = 0
        return self.row[self.count]


def self_check():
    g = Generator(1234)
    assert [g.next_state() for _ in range(4)] == [0x42DE9166, 0x8EB13AFF, 0x943F4F08, 0xC6104D07]
    receive, send = build_rows(1234)
    assert receive[:3] == [67, 148, 57] and send[:3] == [142, 197, 122], (receive[:3], send[:3])
    assert checksum([7, 70, 255, 0], 200) == 22
    assert checksum([73, 0xD2, 0x04], 0) == 206
    assert checksum([28, 0], 148) == 32


class Connection:
    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=15)

    def read(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise EOFError("server closed the connection")
            data += chunk
        return data

    def handshake(self):
        self.sock.sendall(VERSION)
        reply = self.read(1)[0]
        if reply != 255:
            raise RuntimeError("version refused: %d" % reply)
        seed_message = self.read(4)
        if seed_message[0] != 73 or seed_message[3] != checksum(seed_message[:3], 0):
            raise RuntimeError("bad seed message %r" % seed_message)
        seed = struct.unpack("<h", seed_message[1:3])[0]
        receive, send = build_rows(seed)
        self.outgoing, self.incoming = Row(receive), Row(send)
        return seed

    def send_framed(self, data):
        check = self.outgoing.next()
        self.sock.sendall(bytes(data) + bytes([check, checksum(data, check)]))

    def read_trailer(self, data):
        check, total = self.read(2)
        expected = self.incoming.next()
        if check != expected or total != checksum(data, check):
            raise RuntimeError("bad trailer %d/%d, expected check byte %d" % (check, total, expected))

    def receive_text(self):
        header = self.read(6)
        if header[0] != 41:
            raise RuntimeError("expected a text header, got ID %d" % header[0])
        self.read_trailer(header)
        body = self.read(header[4]) if header[4] else b""
        if body:
            self.read_trailer(body)
        return header, body.decode("cp1252")


def masked(text):
    plain = text.ljust(30)[:30].encode("cp1252")
    mask = os.urandom(30)
    return bytes(p ^ m for p, m in zip(plain, mask)) + mask


def info2(network_address, processor):
    return bytes([90]) + masked(network_address) + masked(processor)


def logon(user, password, email, new_user):
    return (bytes([4]) + user.ljust(20).encode() + password.ljust(20).encode() + bytes([255 if new_user else 0])
            + email.ljust(100).encode())


def main():
    self_check()
    conn = Connection(int(sys.argv[1]))
    seed = conn.handshake()
    conn.send_framed(info2("PY-MAC", "PYCPU"))
    print("handshake ok seed=%d" % seed, flush=True)
    conn.send_framed(logon("PYTHON", "SECRET", "py@example.org", True))
    reply = conn.read(1)[0]
    print("logon reply=%d" % reply, flush=True)
    online = conn.read(22)
    if online[0] != 29:
        raise RuntimeError("expected the online count, got ID %d" % online[0])
    conn.read_trailer(online)
    print("online=%s" % online[1:21].split(b"\0")[0].decode("cp1252"), flush=True)
    header, text = conn.receive_text()
    print("text channel=%d colour=%d,%d,%d: %s" % (header[5], header[1], header[2], header[3], text), flush=True)


if __name__ == "__main__":
    try:
        main()
    except Exception as e:  # the test reads the reason from the output
        print("error: %s" % e, flush=True)
        sys.exit(1)
