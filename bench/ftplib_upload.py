#!/usr/bin/python3
# The peer of bench_upload: Python's ftplib sends a built page's files to the same server
# on one log-in, as a plain script would. Each file is stored in binary mode with STOR, and
# ftplib reads the server's final reply of every store (226, or it raises), so each file is
# confirmed stored as the program confirms it. The files named in --existing (one remote
# path a line, the files the server already holds) go up under a temporary name beside
# their old one and are put in place once all are stored, the page file last, as the
# program publishes a page that replaces one: the old file is moved aside (RNFR, RNTO), the
# new one renamed onto its name, and the old one deleted (DELE).
#
# Prints one line: "<wall ms> <cpu ms> <files>", timed from before the connection to after
# QUIT (the interpreter's start-up is not counted).
import argparse
import ftplib
import os
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--local", required=True, help="the built folder")
    parser.add_argument("--remote", required=True, help="the page folder on the server")
    parser.add_argument("--page", required=True, help="the page file, sent last")
    parser.add_argument("--existing", help="a file listing the remote paths already there")
    args = parser.parse_args()

    files = []
    for top, dirs, names in os.walk(args.local):
        dirs.sort()
        for name in sorted(names):
            relative = os.path.relpath(os.path.join(top, name), args.local)
            if relative != args.page:
                files.append(relative)
    files.sort()
    files.append(args.page)
    folders = sorted({os.path.dirname(f) for f in files if os.path.dirname(f)})
    existing = set()
    if args.existing:
        with open(args.existing) as listed:
            existing = {line.strip() for line in listed if line.strip()}

    wall = time.perf_counter()
    cpu = time.process_time()
    ftp = ftplib.FTP()
    ftp.connect(args.host, args.port)
    ftp.login(args.user, args.password)
    for folder in folders:
        try:
            ftp.mkd(args.remote + "/" + folder)
        except ftplib.error_perm:
            pass  # there already
    renames = []
    for f in files:
        target = args.remote + "/" + f
        if target in existing:
            head, name = os.path.split(target)
            temporary = head + "/kvtmp-peer-" + name
            renames.append((temporary, target))
            target = temporary
        with open(os.path.join(args.local, f), "rb") as data:
            ftp.storbinary("STOR " + target, data)
    for temporary, target in renames:
        head, name = os.path.split(target)
        aside = head + "/kvold-peer-" + name
        ftp.rename(target, aside)
        ftp.rename(temporary, target)
    for temporary, target in renames:
        head, name = os.path.split(target)
        ftp.delete(head + "/kvold-peer-" + name)
    ftp.quit()
    print("%.3f %.3f %d" % ((time.perf_counter() - wall) * 1000,
                            (time.process_time() - cpu) * 1000, len(files)))


if __name__ == "__main__":
    main()
