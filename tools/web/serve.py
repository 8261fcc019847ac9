#!/usr/bin/env python3
"""Serves one folder of static files (the installed web version) over HTTP.

    tools/web/serve.py DIR [--address A] [--port N]

Binds to 127.0.0.1 unless told otherwise: the game is then reachable from this
machine only. Give --address 0.0.0.0 to let a phone on the same network open
it. Files are sent with their proper types (WebAssembly as application/wasm,
which browsers need to compile it while it downloads), no folder is listed,
and nothing outside DIR is reachable.
"""
import argparse
import functools
import http.server
import sys


class StaticFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".html": "text/html; charset=utf-8",
        ".data": "application/octet-stream",
    }

    def list_directory(self, path):
        self.send_error(404, "No such file")
        return None

    def end_headers(self):
        # A rebuilt game must not be mixed with a cached older part of it.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not 0 < args.port < 65536:
        parser.error("--port must be between 1 and 65535")
    handler = functools.partial(StaticFiles, directory=args.dir)
    try:
        server = http.server.ThreadingHTTPServer((args.address, args.port), handler)
    except OSError as e:
        sys.exit(f"error: cannot serve on {args.address}:{args.port}: {e.strerror}")
    host = args.address if args.address not in ("0.0.0.0", "::") else "127.0.0.1"
    print(f"Stackway is served on http://{host}:{server.server_address[1]}/", flush=True)
    if args.address in ("0.0.0.0", "::"):
        print("Other devices on this network reach it at this machine's address, same port.", flush=True)
    print("Press Ctrl+C to stop.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
