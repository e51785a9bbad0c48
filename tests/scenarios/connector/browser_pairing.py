"""Pages of a real browser (headless Chromium) that try to pair with the connector, for the tests.

    browser_pairing.py PORT < settings.json

settings.json holds "cookie" (the pairing cookie's value), "body" (a scrambled container) and
"frame" (a scrambled web-socket frame), all made by the test with the connector's own codec. Two
small page servers run beside the connector on loopback: one on another port of 127.0.0.1 and one
on 127.0.0.2. In each page (one of the connector's own origin, and one of each page server) a
script sets the "pem" cookie for its own host, posts the container to the JSON route and opens the
web-socket route of 127.0.0.1:PORT, sending the frame. Prints one JSON object: for each page what
its script saw and the statuses the browser got on the wire (from its debugging protocol, which also
sees the answers a page may not read).
"""

import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import websocket

SCRIPT = """
(async () => {
  const settings = %s;
  document.cookie = "pem=" + settings.cookie + "; path=/";
  const seen = {};
  try {
    const answer = await fetch(settings.target + "/messageservice/json/pairingkey",
                               {method: "POST", body: settings.body, credentials: "include"});
    seen.json = answer.status;
    seen.jsonBody = await answer.text();
  } catch (failure) {
    seen.json = "unreadable";
  }
  seen.ws = await new Promise((resolve) => {
    const socket = new WebSocket(settings.target.replace("http:", "ws:") + "/messageservice/async/pairingkey");
    const timer = setTimeout(() => resolve("no answer"), 10000);
    socket.onopen = () => socket.send(settings.frame);
    socket.onmessage = (message) => { clearTimeout(timer); resolve("echo:" + message.data); socket.close(); };
    socket.onclose = (event) => { clearTimeout(timer); resolve("closed:" + event.code); };
  });
  return seen;
})()
"""


class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        text = b"<!doctype html><html><body>page</body></html>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(text)))
        self.end_headers()
        self.wfile.write(text)

    def log_message(self, *args):
        pass


def page_server(address):
    server = http.server.ThreadingHTTPServer((address, 0), Page)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="connector-browser-")
        arguments = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + self.profile, "--remote-debugging-address=127.0.0.1",
                     "--remote-debugging-port=0"]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        arguments.append("about:blank")
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        active = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 60
        lines = []
        while time.monotonic() < deadline:
            if os.path.exists(active):
                with open(active) as handle:
                    lines = handle.read().split()
                if len(lines) >= 2:
                    break
            time.sleep(0.1)
        if len(lines) < 2:
            raise RuntimeError("the browser did not open its debugging port")
        self.socket = websocket.create_connection("ws://127.0.0.1:%s%s" % (lines[0], lines[1]), timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def wait_for(self, method, session, seconds=30):
        deadline = time.monotonic() + seconds
        self.socket.settimeout(seconds)
        while time.monotonic() < deadline:
            for event in self.events:
                if event.get("method") == method and event.get("sessionId") == session:
                    self.events.remove(event)
                    return event
            self.events.append(json.loads(self.socket.recv()))
        raise RuntimeError("no " + method)

    def visit(self, url, script):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.call("Network.enable", session=session)
        self.call("Page.enable", session=session)
        self.call("Page.navigate", {"url": url}, session=session)
        self.wait_for("Page.loadEventFired", session)
        result = self.call("Runtime.evaluate", {"expression": script, "awaitPromise": True, "returnByValue": True},
                           session=session)
        seen = result.get("result", {}).get("value", {"failed": result})
        # What the browser got on the wire, the answers the page may not read included; the events
        # may come after the script has seen its outcome.
        deadline = time.monotonic() + 20
        wire = self.wire(session)
        while ("json" not in wire or "ws" not in wire) and time.monotonic() < deadline:
            self.socket.settimeout(max(0.1, deadline - time.monotonic()))
            try:
                self.events.append(json.loads(self.socket.recv()))
            except websocket.WebSocketTimeoutException:
                break
            wire = self.wire(session)
        self.events = [e for e in self.events if e.get("sessionId") != session]
        self.call("Target.closeTarget", {"targetId": target})
        return {"page": url, "seen": seen, "wire": wire}

    def wire(self, session):
        urls = {}
        statuses = {}
        cookies = {}
        sockets = set()
        wire = {}
        for event in [e for e in self.events if e.get("sessionId") == session]:
            params = event.get("params", {})
            method = event["method"]
            if method == "Network.requestWillBeSent":
                urls[params["requestId"]] = params["request"]["url"]
            elif method == "Network.requestWillBeSentExtraInfo":
                cookies[params["requestId"]] = any(name.lower() == "cookie" for name in params.get("headers", {}))
            elif method == "Network.responseReceivedExtraInfo":
                statuses[params["requestId"]] = params["statusCode"]
            elif method == "Network.webSocketCreated":
                sockets.add(params["requestId"])
            elif method == "Network.webSocketWillSendHandshakeRequest":
                if any(name.lower() == "cookie" for name in params["request"].get("headers", {})):
                    cookies[params["requestId"]] = True
            elif method == "Network.webSocketHandshakeResponseReceived":
                wire["ws"] = params["response"]["status"]
            elif method == "Network.webSocketFrameError" and "ws" not in wire:
                words = params.get("errorMessage", "").split("response code: ")
                if len(words) == 2:
                    wire["ws"] = int(words[1].split()[0])
        # The network side adds the cookies; it reports them apart from the request.
        wire["wsCookie"] = any(cookies.get(request, False) for request in sockets)
        for request, url in urls.items():
            if url.endswith("/messageservice/json/pairingkey") and request in statuses:
                wire["json"] = statuses[request]
                wire["jsonCookie"] = cookies.get(request, False)
        return wire

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def main():
    port = int(sys.argv[1])
    settings = json.load(sys.stdin)
    target = "http://127.0.0.1:%d" % port
    settings["target"] = target
    script = SCRIPT % json.dumps(settings)
    other_port = page_server("127.0.0.1")
    other_host = page_server("127.0.0.2")
    # A page of the host's own origin: any of its answers with a text (the browser shows an error
    # page of its own, of another origin, for an empty one).
    pages = [target + "/dravex/toolbox/index.html",
             "http://127.0.0.1:%d/page.html" % other_port.server_address[1],
             "http://127.0.0.2:%d/page.html" % other_host.server_address[1]]
    browser = Browser()
    try:
        visits = [browser.visit(page, script) for page in pages]
    finally:
        browser.close()
        other_port.shutdown()
        other_host.shutdown()
    print(json.dumps(visits), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
