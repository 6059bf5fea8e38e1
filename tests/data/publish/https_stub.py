#!/usr/bin/python3
# A throw-away HTTPS server for the sharing service's client: a ThreadingHTTPServer on
# 127.0.0.1 wrapped in TLS with the certificate the test made, a port chosen by the system.
# It prints "PORT <n>" once it listens, writes the target of every request it receives
# (path and query exactly as sent) to the log file, one a line, and stops when its standard
# input closes, so it never outlives the test that started it.
#
# Answers, each given as --answer PATH=BODY (PATH without the query); any other path gets
# 404. --redirect PATH=ADDRESS answers PATH with a 302 to ADDRESS.
import argparse
import http.server
import ssl
import sys
import threading


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--answer", action="append", default=[])
    parser.add_argument("--redirect", action="append", default=[])
    args = parser.parse_args()

    log = open(args.log, "a", buffering=1)
    lock = threading.Lock()
    answers = dict(a.split("=", 1) for a in args.answer)
    redirects = dict(r.split("=", 1) for r in args.redirect)

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            with lock:
                log.write(self.path + "\n")
            path = self.path.split("?", 1)[0]
            if path in redirects:
                self.send_response(302)
                self.send_header("Location", redirects[path])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if path not in answers:
                self.send_error(404)
                return
            body = answers[path].replace("\\n", "\n").encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *unused):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
