"""Sends HTTP requests as a hostile client would, with Python's own HTTP client, for the connector tests.

    http_probe.py PORT < requests.json

The standard input is a JSON list of requests, each {"method": ..., "path": ..., "body": ...}
("body" may be absent: no body and no Content-Length). The method is sent as written, in any case.
Each request goes on a connection of its own, with the Host header "127.0.0.1:PORT". Prints one JSON
list of the answers in the same order: {"status": ..., "allow": ... or null, "body": ...}, or
{"error": ...} when no answer came.
"""

import http.client
import json
import sys


def ask(port, request):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    try:
        body = request.get("body")
        connection.putrequest(request["method"], request["path"], skip_accept_encoding=True)
        if body is not None:
            data = body.encode("utf-8")
            connection.putheader("Content-Length", str(len(data)))
            connection.endheaders(data)
        else:
            connection.endheaders()
        response = connection.getresponse()
        text = response.read().decode("utf-8", "replace")
        return {"status": response.status, "allow": response.getheader("Allow"), "body": text}
    except (OSError, http.client.HTTPException) as failure:
        return {"error": type(failure).__name__}
    finally:
        connection.close()


def main():
    port = int(sys.argv[1])
    requests = json.load(sys.stdin)
    print(json.dumps([ask(port, request) for request in requests]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
