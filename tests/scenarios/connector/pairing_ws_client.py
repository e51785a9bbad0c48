"""A paired web-socket client of the connector, as a user would run one, for the connector tests.

    pairing_ws_client.py PORT MODE [COOKIE] [FRAME]

The pairing cookie and the scrambled frame come from the test, which computes them with the
connector's own codec. Each mode prints one JSON object per line:
  echo     sends FRAME and an empty frame; prints what came back for each
  refused  connects (with COOKIE if given); prints the refusal's status
  hold     sends FRAME, prints {"open": ...}, then waits until the server closes and prints the close
           code and how long it took after the open line
"""

import json
import socket
import sys
import time

import websocket

ROUTE = "/messageservice/async/pairingkey"


def connect(port, cookie):
    options = {"timeout": 10}
    if cookie:
        options["cookie"] = "pem=" + cookie
    return websocket.create_connection("ws://127.0.0.1:%d%s" % (port, ROUTE), **options)


def say(**fields):
    print(json.dumps(fields), flush=True)


def main():
    port = int(sys.argv[1])
    mode = sys.argv[2]
    cookie = sys.argv[3] if len(sys.argv) > 3 else ""
    frame = sys.argv[4] if len(sys.argv) > 4 else ""
    if mode == "refused":
        try:
            ws = connect(port, cookie)
        except websocket.WebSocketBadStatusException as refusal:
            say(status=refusal.status_code)
            return 0
        ws.close()
        say(status=101)
        return 0
    ws = connect(port, cookie)
    if mode == "echo":
        ws.send(frame)
        first = ws.recv()
        ws.send("")
        second = ws.recv()
        ws.close()
        say(first=first, second=second)
        return 0
    if mode == "hold":
        ws.send(frame)
        say(open=ws.recv())
        started = time.monotonic()
        code = None
        try:
            while True:
                opcode, data = ws.recv_data(control_frame=True)
                if opcode == websocket.ABNF.OPCODE_CLOSE:
                    code = int.from_bytes(data[:2], "big") if len(data) >= 2 else None
                    break
        except (websocket.WebSocketConnectionClosedException, socket.error):
            pass
        say(closed=code, seconds=time.monotonic() - started)
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
