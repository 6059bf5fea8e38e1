#!/usr/bin/python3
# A throw-away FTP server for the publishing tests: pyftpdlib on 127.0.0.1, a port chosen
# by the system, one user over one folder. It prints "PORT <n>" once it listens, writes
# every command it receives to the log file (passwords masked), and stops when its
# standard input closes, so it never outlives the test that started it.
#
# Faults, each switched on by name:
#   refuse-stor   STOR answers 553
#   refuse-stor=X STOR of a file named X answers 553 (may be given several times); a
#                 temporary name of X ("kvtmp-<token>-X") counts as X
#   drop-stor=X   STOR of a file named X (or a temporary name of it) drops the control and
#                 data connections once 64 KiB of it arrived, leaving that piece stored
#   refuse-dele   DELE answers 550
#   refuse-dele=X DELE of a file named X answers 550
#   no-mlsd       MLSD and MLST are unknown commands (500), as on vsftpd
#   refuse-mkd=X  MKD of a folder named X answers 550
#   locked=X      a file named X that is there can be neither replaced nor moved (as another
#                 account's file in a shared folder): STOR onto it and RNTO onto it answer
#                 553, RNFR of it 550
#   no-rename-over  RNTO onto a name that is taken answers 553, as some servers do
#   stall-retr    RETR announces the transfer and then sends nothing
#   idle=N        the server drops a control connection idle for N seconds
#   reverse-list  every listing comes by name from Z to A (servers promise no order; a
#                 tmpfs lists newest first)
import argparse
import os
import re
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--fault", action="append", default=[])
    args = parser.parse_args()

    log = open(args.log, "a", buffering=1)
    faults = set(f for f in args.fault if "=" not in f)
    options = dict(f.split("=", 1) for f in args.fault if "=" in f)
    refused_names = set(f.split("=", 1)[1] for f in args.fault
                        if f.startswith("refuse-stor="))
    undeletable = set(f.split("=", 1)[1] for f in args.fault
                      if f.startswith("refuse-dele="))
    dropped_names = set(f.split("=", 1)[1] for f in args.fault
                        if f.startswith("drop-stor="))
    locked_names = set(f.split("=", 1)[1] for f in args.fault
                       if f.startswith("locked="))

    def locked(path):
        return os.path.basename(path) in locked_names and os.path.isfile(path)

    def real_name(path):
        return re.sub(r"^kvtmp-[0-9a-z]+-", "", os.path.basename(path))

    class Dtp(DTPHandler):
        def handle_read(self):
            super().handle_read()
            if getattr(self.cmd_channel, "drop_after", None) is not None and \
                    self.tot_bytes_received >= self.cmd_channel.drop_after:
                self.cmd_channel.drop_after = None
                self.cmd_channel.close()  # closes this data channel too

        handle_read_event = handle_read  # as DTPHandler itself binds it

    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            shown = "PASS ****" if cmd == "PASS" else line
            log.write(shown + "\n")
            return super().pre_process_command(line, cmd, arg)

        def ftp_STOR(self, file, mode="w"):
            if "refuse-stor" in faults or real_name(file) in refused_names or locked(file):
                self.respond("553 Storing refused by the test server.")
                return
            self.drop_after = 65536 if real_name(file) in dropped_names else None
            return super().ftp_STOR(file, mode)

        def ftp_RNFR(self, path):
            if locked(path):
                self.respond("550 Renaming refused by the test server.")
                return
            return super().ftp_RNFR(path)

        def ftp_RNTO(self, path):
            if locked(path) or ("no-rename-over" in faults and os.path.exists(path)):
                self._rnfr = None
                self.respond("553 Renaming onto this name refused by the test server.")
                return
            return super().ftp_RNTO(path)

        def ftp_MKD(self, path):
            if "refuse-mkd" in options and \
                    os.path.basename(path.rstrip("/")) == options["refuse-mkd"]:
                self.respond("550 Making this folder refused by the test server.")
                return
            return super().ftp_MKD(path)

        def ftp_RETR(self, file):
            if "stall-retr" in faults:
                self.respond("150 File status okay. About to open data connection.")
                return
            return super().ftp_RETR(file)

        def ftp_DELE(self, path):
            if "refuse-dele" in faults or os.path.basename(path) in undeletable:
                self.respond("550 Deleting refused by the test server.")
                return
            return super().ftp_DELE(path)

    if "reverse-list" in faults:
        class ReverseFS(AbstractedFS):
            def listdir(self, path):
                return sorted(super().listdir(path), reverse=True)

            def listdirinfo(self, path):
                return sorted(super().listdirinfo(path), reverse=True)

        Handler.abstracted_fs = ReverseFS
    if "no-mlsd" in faults:
        Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items()
                              if k not in ("MLSD", "MLST")}
    if "idle" in options:
        Handler.timeout = float(options["idle"])
    Handler.auth_failed_timeout = 0  # a wrong password is answered at once
    Handler.dtp_handler = Dtp
    Handler.passive_ports = None
    Handler.masquerade_address = None
    Handler.banner = "Kolvane test server ready."

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    Handler.authorizer = authorizer

    import logging
    logging.basicConfig(level=logging.CRITICAL)
    server = FTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 32
    print("PORT %d" % server.socket.getsockname()[1], flush=True)

    def watch_stdin():
        try:
            while sys.stdin.read(1):
                pass
        finally:
            os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    main()
