#!/usr/bin/env python3
"""Serves the web build's site on 127.0.0.1, with the precompressed copies (FILE.gz) sent
as gzip to browsers that take it, and the headers the site needs (wasm's type, no caching
of the service worker)."""

import argparse
import http.server
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
         '.js': 'text/javascript', '.json': 'application/json', '.data': 'application/octet-stream',
         '.svg': 'image/svg+xml', '.css': 'text/css', '.html': 'text/html; charset=utf-8'}


class Handler(http.server.SimpleHTTPRequestHandler):
    def translate_path(self, path):
        # Extra folders under their own prefixes (tests serve their scripts this way).
        for prefix, folder in self.server.extra:
            if path.startswith(prefix):
                rest = path[len(prefix):].split('?', 1)[0].split('#', 1)[0]
                parts = [p for p in rest.split('/') if p and p not in ('.', '..')]
                return os.path.join(folder, *parts)
        return super().translate_path(path)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        gz = path + '.gz'
        if 'gzip' in self.headers.get('Accept-Encoding', '') and os.path.isfile(gz) and os.path.isfile(path):
            try:
                f = open(gz, 'rb')
            except OSError:
                return super().send_head()
            self.send_response(200)
            self.send_header('Content-Type', self.type_of(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            return f
        return super().send_head()

    def type_of(self, path):
        return TYPES.get(os.path.splitext(path)[1], self.guess_type(path))

    def guess_type(self, path):
        ext = os.path.splitext(path)[1]
        return TYPES.get(ext) or super().guess_type(path)

    def end_headers(self):
        # The service worker and the page are checked for news at every visit; the rest is
        # kept by the service worker.
        if self.path.split('?')[0].endswith(('sw.js', '/', '.html', 'site.json')):
            self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def copyfile(self, source, outputfile):
        # Counts the bytes sent, for the benchmark (--count-bytes).
        if self.server.count_bytes:
            start = source.tell()
            super().copyfile(source, outputfile)
            print('sent %d %s' % (source.tell() - start, self.path), flush=True)
        else:
            super().copyfile(source, outputfile)

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('site')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--quiet', action='store_true')
    parser.add_argument('--count-bytes', action='store_true',
                        help='print "sent BYTES PATH" for every file sent')
    parser.add_argument('--extra', action='append', default=[], metavar='/PREFIX/=DIR',
                        help='also serve DIR under /PREFIX/')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, 'index.html')):
        sys.exit('serve.py: no site in %s (build it with scripts/web.sh)' % args.site)
    handler = lambda *a, **k: Handler(*a, directory=args.site, **k)
    try:
        server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler)
    except OSError as e:
        sys.exit('serve.py: cannot serve on 127.0.0.1:%d: %s' % (args.port, e.strerror))
    server.quiet = args.quiet
    server.count_bytes = args.count_bytes
    server.extra = []
    for e in args.extra:
        prefix, _, folder = e.partition('=')
        server.extra.append(('/' + prefix.strip('/') + '/', os.path.abspath(folder)))
    print('Pinwheel Style is served at http://127.0.0.1:%d/ (Ctrl+C stops)' % server.server_address[1],
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
