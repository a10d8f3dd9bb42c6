#!/usr/bin/env python3
"""A loopback HTTP(S) server for the download client's tests.

Prints "PORT <n>" once it listens. Each path shows one behaviour a server may have; files put
under --root are served at /files/<name>.
"""
import argparse
import gzip
import io
import os
import ssl
import sys
import time
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    root = "."

    def log_message(self, *args):
        pass

    def origin(self):
        scheme = "https" if isinstance(self.connection, ssl.SSLSocket) else "http"
        return "%s://%s" % (scheme, self.headers.get("Host"))

    def reply(self, status, body=b"", headers=(), length=True):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, status, location):
        self.reply(status, b"moved", [("Location", location)])

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        data = self.rfile.read(length)
        body = self.headers.get("Content-Type", "").encode() + b"\n" + data.hex().encode()
        self.reply(200, body, [("Content-Type", "text/plain")])

    def do_GET(self):
        path = self.path.split("?")[0]
        o = self.origin()
        if path == "/a":
            self.redirect(302, o + "/b")
        elif path in ("/b", "/sub/b"):
            self.reply(200, b"content of " + path.encode(), [("Content-Type", "text/plain")])
        elif path == "/same":
            self.redirect(301, o.upper() + "/SAME")
        elif path == "/slash":
            self.redirect(302, "/b")
        elif path == "/sub/dots":
            self.redirect(303, "../b")
        elif path == "/sub/relative":
            self.redirect(302, "b")
        elif path == "/noloc":
            self.reply(302, b"", [])
        elif path == "/missing":
            self.reply(404, b"not here")
        elif path == "/temp":
            self.redirect(307, "/b")
        elif path == "/auth":
            self.reply(401, b"", [("WWW-Authenticate", 'Basic realm="x"')])
        elif path == "/loop":
            self.redirect(302, "/loop2")
        elif path == "/loop2":
            self.redirect(302, "/loop")
        elif path == "/to-ftp":
            self.redirect(302, "ftp://127.0.0.1/x")
        elif path == "/to-file":
            self.redirect(302, "file:///etc/passwd")
        elif path == "/empty":
            self.reply(200, b"")
        elif path == "/agent":
            self.reply(200, self.headers.get("User-Agent", "").encode())
        elif path == "/latin15":
            self.reply(200, b"\xa4 price", [("Content-Type", "text/html; charset=ISO-8859-15")])
        elif path == "/latin1":
            self.reply(200, b"caf\xe9", [("Content-Type", "text/html; charset=iso-8859-1")])
        elif path == "/meta":
            self.reply(200, b'<meta charset=ISO-8859-15>\xa4', [("Content-Type", "text/html")])
        elif path == "/utf8":
            self.reply(200, "caf\u00e9 \u20ac".encode() * 2000, [("Content-Type", "text/plain")])
        elif path == "/big":
            size = int(self.path.split("=")[1])
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            block = b"x" * 65536
            while size > 0:
                n = min(size, len(block))
                self.wfile.write(block[:n])
                size -= n
        elif path == "/forever":
            self.send_response(200)
            self.end_headers()
            while True:
                self.wfile.write(b"y" * 65536)
        elif path == "/drip":
            self.send_response(200)
            self.end_headers()
            while True:
                self.wfile.write(b"z")
                self.wfile.flush()
                time.sleep(0.05)
        elif path in ("/gzip-te", "/gzip-ce"):
            # 8 MB of zeros packed into a few kilobytes, in an encoding nobody asked for.
            packed = gzip.compress(b"\0" * (8 << 20))
            self.send_response(200)
            if path == "/gzip-te":
                self.send_header("Transfer-Encoding", "gzip, chunked")
                self.end_headers()
                self.wfile.write(b"%x\r\n%s\r\n0\r\n\r\n" % (len(packed), packed))
            else:
                self.send_header("Content-Encoding", "gzip")
                self.send_header("Content-Length", str(len(packed)))
                self.end_headers()
                self.wfile.write(packed)
        elif path == "/huge-length":
            # A petabyte announced, which no test machine has room for.
            self.send_response(200)
            self.send_header("Content-Length", str(1 << 50))
            self.end_headers()
            self.wfile.write(b"h" * 1000)
        elif path == "/steady":
            # 500 bytes a second, in pieces, for two seconds.
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            for _ in range(10):
                self.wfile.write(b"s" * 100)
                self.wfile.flush()
                time.sleep(0.2)
        elif path == "/silent":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.flush()
            time.sleep(30)
        elif path == "/endless-headers":
            self.send_response(200)
            while True:
                self.send_header("X-Filler", "f" * 1000)
                self.flush_headers()
        elif path == "/short":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"only a little")
            self.close_connection = True
        elif path == "/longer":
            self.send_response(200)
            self.send_header("Content-Length", "4")
            self.end_headers()
            self.wfile.write(b"abcd" + b"e" * 100000)
        elif path == "/droplist.zip":
            # A drop list as services publish it: the names are the archive's largest member.
            data = io.BytesIO()
            with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as archive:
                archive.writestr("readme.txt", "see names.txt\n")
                archive.writestr("names.txt", "alpha.com\nbeta.net\ngamma.org\n" + "#" * 100)
            self.reply(200, data.getvalue(), [("Content-Type", "application/zip")])
        elif path.startswith("/files/"):
            name = os.path.basename(path)
            full = os.path.join(self.root, name)
            if not os.path.isfile(full):
                self.reply(404, b"")
                return
            with open(full, "rb") as f:
                data = f.read()
            self.reply(200, data, [("Content-Type", "application/octet-stream")])
        else:
            self.reply(404, b"")

    def handle(self):
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=".")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    Handler.root = args.root
    server = Server(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
