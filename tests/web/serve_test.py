"""The web game's server (browser/serve.py), run as a parent or a developer runs it, over a small
folder of its own: precompressed files, caching by name, and what it refuses."""
import gzip
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "browser", "serve.py")


class Served(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        root = os.path.join(cls.tmp.name, "site")
        os.makedirs(os.path.join(root, "icons"))
        cls.files = {
            "index.html": b"<!doctype html><title>game</title>",
            "app.0123456789ab.wasm": b"\0asm" + b"w" * 2000,
            "icons/icon-192.png": b"png",
            "sw.js": b"// the worker of the build now",
        }
        for name, body in cls.files.items():
            with open(os.path.join(root, name), "wb") as f:
                f.write(body)
        wasm = os.path.join(root, "app.0123456789ab.wasm")
        cls.gzipped = gzip.compress(cls.files["app.0123456789ab.wasm"])
        with open(wasm + ".gz", "wb") as f:
            f.write(cls.gzipped)
        with open(wasm + ".br", "wb") as f:
            f.write(b"pretend brotli")
        # A copy left from the build before, older than the file it was made of.
        with open(os.path.join(root, "sw.js.gz"), "wb") as f:
            f.write(gzip.compress(b"// the worker of the build before"))
        old = os.stat(os.path.join(root, "sw.js")).st_mtime - 60
        os.utime(os.path.join(root, "sw.js.gz"), (old, old))
        with open(os.path.join(cls.tmp.name, "secret.txt"), "w") as f:
            f.write("not the game's")
        os.symlink(os.path.join(cls.tmp.name, "secret.txt"), os.path.join(root, "out.txt"))
        os.symlink(os.path.join(root, "index.html"), os.path.join(root, "in.html"))
        cls.server = subprocess.Popen([sys.executable, SERVE, root, "--port", "0", "--quiet", "--idle", "1"],
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()
        cls.port = int(line.split("127.0.0.1:")[1].split("/")[0])

    @classmethod
    def tearDownClass(cls):
        cls.server.kill()
        cls.server.wait()
        cls.server.stdout.close()
        cls.server.stderr.close()
        cls.tmp.cleanup()

    def get(self, path, encodings=None):
        c = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        c.request("GET", path, headers={"Accept-Encoding": encodings} if encodings else {})
        r = c.getresponse()
        body = r.read()
        c.close()
        return r, body

    def test_the_smallest_copy_the_browser_takes(self):
        cases = [("br, gzip", "br", b"pretend brotli"),
                 ("gzip, deflate", "gzip", self.gzipped),
                 ("identity", None, self.files["app.0123456789ab.wasm"]),
                 (None, None, self.files["app.0123456789ab.wasm"])]
        for accepted, encoding, body in cases:
            with self.subTest(accepted=accepted):
                r, got = self.get("/app.0123456789ab.wasm", accepted)
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Encoding"), encoding)
                self.assertEqual(r.getheader("Content-Type"), "application/wasm")
                self.assertEqual(r.getheader("Content-Length"), str(len(body)))
                self.assertEqual(got, body)

    def test_a_stale_copy_never_stands_in_for_a_newer_file(self):
        r, body = self.get("/sw.js", "gzip")
        self.assertEqual(r.getheader("Content-Encoding"), None)
        self.assertEqual(body, self.files["sw.js"])

    def test_hashed_names_are_kept_and_the_page_is_asked_again(self):
        cases = [("/app.0123456789ab.wasm", "public, max-age=31536000, immutable"),
                 ("/index.html", "no-cache"), ("/", "no-cache"), ("/icons/icon-192.png", "no-cache")]
        for path, policy in cases:
            with self.subTest(path=path):
                r, _ = self.get(path, "gzip")
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Cache-Control"), policy)

    def test_nothing_outside_the_folder_and_no_nul(self):
        cases = [("/out.txt", 404), ("/in.html", 200), ("/../secret.txt", 404), ("/%2e%2e/secret.txt", 404),
                 ("/index.html%00.png", 400), ("/%00", 400)]
        for path, status in cases:
            with self.subTest(path=path):
                r, body = self.get(path)
                self.assertEqual(r.status, status)
                self.assertNotIn(b"not the game's", body)

    def test_an_idle_connection_is_closed(self):
        s = socket.create_connection(("127.0.0.1", self.port), timeout=10)
        started = time.monotonic()
        self.assertEqual(s.recv(100), b"")  # closed by the server, not by this side's timeout
        self.assertLess(time.monotonic() - started, 9)
        s.close()


class CommandLine(unittest.TestCase):
    def test_bad_ports_are_one_line(self):
        for port in ("99999", "-1", "lots"):
            with self.subTest(port=port):
                r = subprocess.run([sys.executable, SERVE, ".", "--port", port], capture_output=True, text=True, timeout=30)
                self.assertEqual(r.returncode, 2)
                self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)
                self.assertNotIn("Traceback", r.stderr)

    def test_a_port_in_use_is_one_line(self):
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        s.listen()
        try:
            r = subprocess.run([sys.executable, SERVE, ".", "--port", str(s.getsockname()[1])],
                               capture_output=True, text=True, timeout=30)
        finally:
            s.close()
        self.assertEqual(r.returncode, 2)
        self.assertEqual(len(r.stderr.strip().splitlines()), 1, r.stderr)


if __name__ == "__main__":
    unittest.main()
