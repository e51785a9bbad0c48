"""A paired client of the connector, run under pyhost by the connector's main job.

    connector_client.py PORT

Standard input, one per line: the pairing key, the check phrase, the handshake token and, after a
rekey, the key the connector no longer takes (an empty line otherwise). Nothing of them is printed.
The client pairs over the JSON route (a container of its client type and an echo, scrambled with the
key) and over the web-socket route (the pairing cookie, then a scrambled frame), and, given an old
key, checks that both routes refuse it. Exit status 0 when every step behaved.
"""

import base64
import json
import sys
import urllib.error
import urllib.request

import websocket

JSON_ROUTE = "/messageservice/json/pairingkey"
ASYNC_ROUTE = "/messageservice/async/pairingkey"


def scramble(key, phrase, data):
    plain = phrase + data
    mixed = bytes(b ^ key[i % len(key)] for i, b in enumerate(plain))
    return base64.b64encode(mixed).decode("ascii")


def unscramble(key, phrase, text):
    mixed = base64.b64decode(text, validate=True)
    plain = bytes(b ^ key[i % len(key)] for i, b in enumerate(mixed))
    if not plain.startswith(phrase):
        raise ValueError("the answer is not scrambled with the key")
    return plain[len(phrase):]


def post(port, body):
    request = urllib.request.Request("http://127.0.0.1:%d%s" % (port, JSON_ROUTE), data=body.encode("ascii"),
                                     method="POST")
    try:
        with urllib.request.urlopen(request, timeout=10) as answer:
            return answer.status, answer.read().decode("utf-8")
    except urllib.error.HTTPError as refusal:
        return refusal.code, refusal.read().decode("utf-8")


def container(key):
    return json.dumps({"messages": {"ClientType": [{"properties": {"pklen": str(len(key))}}],
                                    "Echo": [{"text": "hello"}]}}).encode("utf-8")


def open_socket(port, key, phrase, token):
    cookie = scramble(key, phrase, token + str(len(key)).encode("ascii"))
    return websocket.create_connection("ws://127.0.0.1:%d%s" % (port, ASYNC_ROUTE), timeout=10,
                                       cookie="pem=" + cookie)


def check(ok, line):
    print(("  ok    " if ok else "  FAIL  ") + line, flush=True)
    return ok


def main():
    port = int(sys.argv[1])
    key = sys.stdin.readline().rstrip("\n").encode("utf-8")
    phrase = sys.stdin.readline().rstrip("\n").encode("utf-8")
    token = sys.stdin.readline().rstrip("\n").encode("utf-8")
    old = sys.stdin.readline().rstrip("\n").encode("utf-8")
    good = True

    status, body = post(port, scramble(key, phrase, container(key)))
    echoed = status == 200 and json.loads(unscramble(key, phrase, body)) == {"messages": {"Echo": [{"text": "hello"}]}}
    good &= check(echoed, "JSON route: a container with the key's length and an echo gets the echo back")

    ws = open_socket(port, key, phrase, token)
    frame = scramble(key, phrase, b"hello")
    ws.send(frame)
    good &= check(ws.recv() == frame, "web-socket route: the pairing cookie opens it and a frame comes back")
    ws.close()

    if old:
        status, body = post(port, scramble(old, phrase, container(old)))
        good &= check(status == 403 and json.loads(body) == "Pairing key mismatch",
                      "JSON route: a body scrambled with the old key gets 403 \"Pairing key mismatch\"")
        try:
            open_socket(port, old, phrase, token).close()
            refused = False
        except websocket.WebSocketBadStatusException as refusal:
            refused = refusal.status_code == 500
        good &= check(refused, "web-socket route: the old pairing cookie gets 500")
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
