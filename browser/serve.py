#!/usr/bin/env python3
"""Serves the built web game (build-web/) on 127.0.0.1 only: a page for this machine's own
browser, never one for the network. Prints the address once it listens.

Files come precompressed where ./web made a .br or .gz beside them and the browser takes it;
names that carry their content's hash are kept by the browser for a year, the page, the
service worker and the manifest never without asking again."""
import argparse
import functools
import http.server
import os
import re
import sys
import urllib.parse

# app.3f9c2a1b.wasm: the name changes whenever the content does.
HASHED = re.compile(r"\.[0-9a-f]{8,}\.[a-z0-9]+$")


class Handler(http.server.SimpleHTTPRequestHandler):
    # The browser compiles the game as it downloads only when the wasm comes with its own type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".json": "application/json"}

    def parse_request(self):
        if not super().parse_request():
            return False
        if "\x00" in urllib.parse.unquote(self.path):
            self.send_error(400, "a NUL in the path")
            return False
        return True

    def inside(self, local):
        """Whether a file (and every link on the way to it) stays inside the served folder."""
        root = os.path.realpath(self.directory)
        real = os.path.realpath(local)
        return real == root or real.startswith(root + os.sep)

    def send_head(self):
        local = self.translate_path(self.path)
        if not self.inside(local):
            self.send_error(404)
            return None
        if os.path.isdir(local):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            local = os.path.join(local, "index.html")
            if not os.path.isfile(local):
                self.send_error(404)  # no folder listings: only the game's own files
                return None
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            packed = local + suffix
            # A copy older than its file is a stale one from before a rebuild: never sent.
            if (encoding in accepted and os.path.isfile(packed) and os.path.isfile(local)
                    and os.stat(packed).st_mtime >= os.stat(local).st_mtime):
                return self._send_packed(local, packed, encoding)
        return super().send_head()

    def _send_packed(self, local, packed, encoding):
        f = open(packed, "rb")
        try:
            size = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(local))
            self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            return f
        except BaseException:
            f.close()
            raise

    def end_headers(self):
        name = urllib.parse.urlsplit(self.path).path
        if HASHED.search(name):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            # The page, the service worker, the manifest and the icons: asked again each time,
            # so that a new build is seen at once.
            self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.quiet:
            return
        super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    request_queue_size = 128  # a page asks for many files at once
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--port", default="8080", help="0 picks a free one")
    parser.add_argument("--quiet", action="store_true", help="no line for each request")
    parser.add_argument("--idle", type=float, default=30.0,
                        help="seconds a connection may say nothing before it is closed (default 30)")
    o = parser.parse_args()
    if not o.port.isdigit() or int(o.port) > 65535:
        print(f"serve.py: --port takes 0 to 65535, not {o.port}", file=sys.stderr)
        return 2
    if not os.path.isdir(o.folder):
        print(f"serve.py: {o.folder} is not a folder (./web builds build-web/)", file=sys.stderr)
        return 2
    # A connection that says nothing for a while is closed, so that idle ones cannot pile up.
    handler = type("IdleLimitedHandler", (Handler,), {"timeout": o.idle})
    try:
        server = Server(("127.0.0.1", int(o.port)), functools.partial(handler, directory=o.folder))
    except OSError as e:
        print(f"serve.py: cannot listen on 127.0.0.1:{o.port}: {e.strerror}", file=sys.stderr)
        return 2
    server.quiet = o.quiet
    print(f"Serving the game at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
