"""Clients that misuse the connector's port, for the connector tests.

    hostile_clients.py PORT fold
        sends a request whose Transfer-Encoding line is folded, with a second request right behind
        it on the same connection; prints the status lines that came back
    hostile_clients.py PORT hold COUNT
        opens COUNT connections that never send anything, prints {"held": N} (N: how many the
        system let it open) and keeps them until its standard input ends
    hostile_clients.py PORT flood COOKIE FRAME
        opens the paired web socket and sends the scrambled FRAME again and again, up to 200 MiB,
        without reading; stops when a send has made no way for two seconds; then reads the echoes
        while it finishes the frame it was inside; prints what it sent and what came back

Each mode prints one JSON object.
"""

import base64
import json
import os
import socket
import sys
import threading

ROUTE = "/messageservice/async/pairingkey"


def say(**fields):
    print(json.dumps(fields), flush=True)


def connect(port):
    return socket.create_connection(("127.0.0.1", port), timeout=10)


def fold(port):
    sock = connect(port)
    sock.sendall(b"POST /messageservice/json/pairingkey HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 b"Transfer-Encoding:\r\n chunked\r\n\r\n0\r\n\r\n"
                 b"GET /connector/messagebroker/amf HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
    received = b""
    try:
        while True:
            chunk = sock.recv(65536)
            if not chunk:
                break
            received += chunk
    except OSError:
        pass
    lines = [line.decode("latin-1") for line in received.split(b"\r\n") if line.startswith(b"HTTP/")]
    say(statuses=lines)


def hold(port, count):
    held = []
    for _ in range(count):
        try:
            held.append(connect(port))
        except OSError:
            break
    say(held=len(held))
    sys.stdin.read()
    for sock in held:
        sock.close()


def client_frame(payload):
    mask = os.urandom(4)
    header = bytes([0x81])
    if len(payload) < 126:
        header += bytes([0x80 | len(payload)])
    elif len(payload) < 65536:
        header += bytes([0x80 | 126]) + len(payload).to_bytes(2, "big")
    else:
        header += bytes([0x80 | 127]) + len(payload).to_bytes(8, "big")
    masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
    return header + mask + masked


def flood(port, cookie, frame_text):
    sock = connect(port)
    key = base64.b64encode(os.urandom(16)).decode()
    sock.sendall(("GET %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
                  "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: %s\r\nCookie: pem=%s\r\n\r\n"
                  % (ROUTE, port, key, cookie)).encode())
    response = b""
    while b"\r\n\r\n" not in response:
        chunk = sock.recv(1)
        if not chunk:
            break
        response += chunk
    if not response.startswith(b"HTTP/1.1 101"):
        say(status=response.split(b"\r\n")[0].decode("latin-1"))
        return
    payload = frame_text.encode()
    frame = client_frame(payload)
    wanted = 200 * 1024 * 1024
    sent = 0
    frames = 0
    pending = b""
    sock.settimeout(2)
    while sent < wanted:
        if not pending:
            pending = frame
            frames += 1
        try:
            n = sock.send(pending)
        except socket.timeout:
            break
        sent += n
        pending = pending[n:]
    stalled = sent < wanted

    sock.settimeout(30)

    def finish():
        rest = pending
        while rest:
            n = sock.send(rest)
            rest = rest[n:]

    finishing = threading.Thread(target=finish)
    finishing.start()
    buffered = b""
    message = b""
    echoed = 0
    alike = True
    try:
        while echoed < frames:
            if len(buffered) >= 2:
                length = buffered[1] & 0x7F
                header = 2
                if length == 126:
                    header = 4
                    length = int.from_bytes(buffered[2:4], "big") if len(buffered) >= 4 else 0
                elif length == 127:
                    header = 10
                    length = int.from_bytes(buffered[2:10], "big") if len(buffered) >= 10 else 0
                if len(buffered) >= header + length:
                    message += buffered[header:header + length]
                    final = buffered[0] & 0x80
                    buffered = buffered[header + length:]
                    if final:
                        alike = alike and message == payload
                        message = b""
                        echoed += 1
                    continue
            chunk = sock.recv(1 << 20)
            if not chunk:
                break
            buffered += chunk
    except OSError:
        pass
    finishing.join()
    sock.close()
    say(stalled=stalled, sent=sent, frames=frames, echoed=echoed, alike=alike)


def main():
    port = int(sys.argv[1])
    mode = sys.argv[2]
    if mode == "fold":
        fold(port)
    elif mode == "hold":
        hold(port, int(sys.argv[3]))
    elif mode == "flood":
        flood(port, sys.argv[3], sys.argv[4])
    else:
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
