#!/usr/bin/env python3
"""A loopback FTP server for the download client's tests: anonymous read access to --root, and
the user given by --user and --password. Prints "PORT <n>" once it listens."""
import argparse
import logging
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class Handler(FTPHandler):
    """Two files behave as faulty servers do: "understated.txt" is announced as 10 bytes
    whatever it holds, and "silent.txt" is never answered."""

    def ftp_SIZE(self, path):
        if os.path.basename(path) == "understated.txt":
            self.respond("213 10")
            return
        return super().ftp_SIZE(path)

    def ftp_RETR(self, file):
        if os.path.basename(file) == "silent.txt":
            return
        return super().ftp_RETR(file)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="zantry")
    parser.add_argument("--password", default="s3cret")
    args = parser.parse_args()
    logging.disable(logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elr")
    authorizer.add_anonymous(args.root)
    handler = Handler
    handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
