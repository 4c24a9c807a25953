#!/usr/bin/env python3
"""A Hayes-type modem with a Datex-J (Btx) centre behind it, on a pseudo-terminal.

The terminal under test opens the pty's slave side as its serial port. In command mode the
modem answers AT commands; "ATD..." connects after a short delay, and from then on the bytes
go to the centre: it sends pages in STX ... ETB / ETX blocks with CRC-16/ARC, waits for the
alternating DLE 0x30 / 0x31 acknowledgements (repeating a block on NAK), runs the log-on
dialogue and serves CEPT page files on "*page#" requests, and files as telesoftware on the
pages given with --tsw. "+++" with a guard time before and after returns to command mode, "ATH"
hangs up. Everything it receives is logged on stdout.
"""

import argparse
import os
import select
import signal
import sys
import time
import tty

STX, ETX, EOT, ENQ, ACK, DLE, NAK, ETB = 0x02, 0x03, 0x04, 0x05, 0x06, 0x10, 0x15, 0x17
INITIATOR, TERMINATOR, DCT = 0x13, 0x1C, 0x1A
# Bytes the block protocol cannot carry inside a block (DLE is doubled instead).
UNSENDABLE = {STX, ETX, EOT, ENQ, 0x07, ETB}
ACK_TIMEOUT = 3.0
ENQ_TRIES = 3
REPEATS = 5


def crc16_arc(data, crc=0):
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def log(text):
    print(text, flush=True)


def at(row, column):
    """Active position addressing."""
    return bytes([0x1F, 0x40 + row, 0x40 + column])


def text(s):
    return s.encode("latin-1")


# ---- telesoftware ---------------------------------------------------------------------------
TSW_DATA_BYTES = 640  # data bytes per transparent block


def six_bit(block):
    """Groups of a prefix with the top two bits of up to three bytes, then their low six bits;
    every byte lies in 0x40-0x7F."""
    out = bytearray()
    for i in range(0, len(block), 3):
        group = block[i:i + 3]
        prefix = 0x40
        for k, b in enumerate(group):
            prefix |= (b >> 6) << (4 - 2 * k)
        out.append(prefix)
        out += bytes(0x40 | (b & 0x3F) for b in group)
    return bytes(out)


def eight_bit(block):
    """Every byte as it is; US (0x1F) doubled, since a single US ends the block."""
    return block.replace(b"\x1f", b"\x1f\x1f")


def carried(data):
    """Whether the block protocol can carry these bytes inside a block."""
    return not any(b in UNSENDABLE for b in data)


def header_group(name, date, size, coding):
    """The "c" group: "e" the target name, 0x7F the date as twelve digits, "g" the size, most
    significant byte first. In 8-bit coding no length may be a byte the block protocol acts
    on: the name then gets a leading "\\" (only its last component counts), the group a blank
    (a byte of its own, read over), and a size that cannot travel is left out."""
    name = name.encode("latin-1")
    size_bytes = size.to_bytes(4, "big")
    if coding == "8":
        while not carried([len(name)]):
            name = b"\\" + name
        if not carried(size_bytes):
            size_bytes = b""
    elements = b"e" + bytes([len(name)]) + name
    if date:
        elements += b"\x7f" + bytes([len(date)]) + date.encode()
    if size_bytes:
        elements += b"g" + bytes([len(size_bytes)]) + size_bytes
    while coding == "8" and not carried([len(elements)]):
        elements += b" "
    return b"c" + bytes([len(elements)]) + elements


def header_date(path):
    """The file's time as the header gives it: two digits each for the year since 1900, month,
    day, hour, minute and second; None outside 1900-1999."""
    t = time.localtime(os.stat(path).st_mtime)
    if not 1900 <= t.tm_year <= 1999:
        return None
    return "%02d%02d%02d%02d%02d%02d" % (t.tm_year - 1900, t.tm_mon, t.tm_mday, t.tm_hour,
                                          t.tm_min, t.tm_sec)


def telesoftware(path, coding):
    """The transparent-data sequences that carry the file: the coding switch, the header block
    "#", the data blocks and the end block "G", each after US 0x3E and a block letter, and the
    closing US 0x3E 0x33. In 6-bit coding the first data bytes go in a "C" block
    (C 0x05 1 O 0x02 blank 1) and the end block is G 0x05 1 O 0x02 blank 1; 8-bit coding cannot
    carry their 0x05, so there all data go in "E" blocks (E 0x01 1) and the end block is a
    plain "G". None when the file's bytes cannot travel in 8-bit coding."""
    with open(path, "rb") as f:
        content = f.read()
    if coding == "8" and not carried(content):
        return None
    date = header_date(path)
    if date is None:
        log("centre: %s is not dated 1900-1999; its header has no date" % path)
    blocks = [b"#\x061" + header_group(os.path.basename(path), date, len(content), coding)]
    chunks = [content[i:i + TSW_DATA_BYTES]
              for i in range(0, len(content), TSW_DATA_BYTES)] or [b""]
    for i, chunk in enumerate(chunks):
        if i == 0 and coding == "6":
            blocks.append(b"C\x051O\x02 1" + chunk)
        else:
            blocks.append(b"E\x011" + chunk)
    blocks.append(b"G\x051O\x02 1" if coding == "6" else b"G")
    code = six_bit if coding == "6" else eight_bit
    out = bytearray(b"\x1f\x3e\x27@C\"A" + (b"B" if coding == "6" else b"A"))
    for i, block in enumerate(blocks):
        out += bytes([0x1F, 0x3E, 0x41 + i % 31]) + code(block)
    out += b"\x1f\x3e\x33"
    return bytes(out)


def framed_page(page_id, title, lines):
    """A log-on page of our own: cleared screen, the title in row 1 with the page id ending at
    column 40, the given (row, text) lines."""
    out = bytearray([0x0C, 0x1E])
    out += at(1, 1) + text(title)
    out += at(1, 41 - len(page_id)) + text(page_id)
    for row, line in lines:
        out += at(row, 1) + text(line)
    return bytes(out)


def prompt_at(row, column):
    """Cursor on at the field, then DCT: the centre waits for input there."""
    return at(row, column) + bytes([0x11, DCT])


class Centre:
    """The Datex-J side of one connection."""

    def __init__(self, args, write):
        self.args = args
        self.write = write
        self.outgoing = []  # blocks (data bytes, end byte) still to send
        self.current = None  # the block waiting for its acknowledgement
        self.expected_ack = 0x30
        self.repeats = 0
        self.enq_tries = 0
        self.ack_deadline = None
        self.dle = False
        self.blocks_sent = 0
        self.corrupt_pending = args.corrupt_block
        self.echoes = bytearray()
        self.state = None
        self.field = bytearray()
        self.answers = {}
        self.request = None

    # ---- sending pages -------------------------------------------------------------
    def send_page(self, data):
        clean = bytes(b for b in data if b not in UNSENDABLE)
        if len(clean) != len(data):
            log("centre: page holds protocol control bytes; they are left out")
        size = self.args.block_size
        chunks = [clean[i:i + size] for i in range(0, len(clean), size)] or [b""]
        for i, chunk in enumerate(chunks):
            self.outgoing.append((chunk, ETX if i == len(chunks) - 1 else ETB))
        self.pump()

    def transmit(self, corrupt=False):
        data, end = self.current
        crc = crc16_arc(data + bytes([end]))
        if corrupt:
            crc ^= 0x0100
        wire = bytearray([STX])
        for b in data:
            wire += bytes([DLE, DLE]) if b == DLE else bytes([b])
        wire += bytes([end, crc & 0xFF, crc >> 8])
        self.write(bytes(wire))
        self.ack_deadline = time.monotonic() + ACK_TIMEOUT

    def pump(self):
        if self.current is not None:
            return
        if not self.outgoing:
            if self.echoes:
                self.write(bytes(self.echoes))
                self.echoes.clear()
            return
        self.current = self.outgoing.pop(0)
        self.blocks_sent += 1
        self.repeats = 0
        self.enq_tries = 0
        corrupt = self.corrupt_pending == self.blocks_sent
        if corrupt:
            self.corrupt_pending = None
            log("centre: block %d sent with a wrong check" % self.blocks_sent)
        self.transmit(corrupt)

    def acknowledged(self, ack):
        if self.current is None:
            log("centre: acknowledgement 0x%02x without a block" % ack)
            return
        want = 0x31 if self.expected_ack == 0x30 else 0x30
        if ack != want:
            log("centre: acknowledgement 0x%02x, expected 0x%02x" % (ack, want))
        self.expected_ack = ack
        log("centre: block %d acknowledged 0x%02x" % (self.blocks_sent, ack))
        _, end = self.current
        self.current = None
        self.ack_deadline = None
        if end == ETX:
            self.write(bytes([EOT]))
            self.expected_ack = 0x30
        self.pump()

    def refused(self):
        if self.current is None:
            log("centre: NAK without a block")
            return
        self.repeats += 1
        if self.repeats > REPEATS:
            log("centre: block %d refused %d times; the page is given up" %
                (self.blocks_sent, self.repeats))
            self.current = None
            self.outgoing.clear()
            return
        log("centre: NAK for block %d, repeating it" % self.blocks_sent)
        self.transmit()

    def check_escape(self, now):
        # The guard times are met with a little tolerance for the scheduling of both sides.
        if self.online and self.pluses == 3 and now - self.plus_time >= self.args.guard_time * 0.9:
            self.pluses = 0
            self.online = False
            log("modem: escape to command mode")
            self.result("OK")

    def tick(self, now):
        if self.current is None or self.ack_deadline is None or now < self.ack_deadline:
            return
        self.enq_tries += 1
        if self.enq_tries > ENQ_TRIES:
            log("centre: no acknowledgement for block %d; the page is given up" %
                self.blocks_sent)
            self.current = None
            self.outgoing.clear()
            return
        log("centre: no acknowledgement, asking with ENQ")
        self.write(bytes([ENQ]))
        self.ack_deadline = now + ACK_TIMEOUT

    # ---- receiving ---------------------------------------------------------------------
    def receive(self, data):
        for b in data:
            if self.dle:
                self.dle = False
                if b in (0x30, 0x31):
                    self.acknowledged(b)
                else:
                    log("centre: DLE 0x%02x ignored" % b)
            elif b == DLE:
                self.dle = True
            elif b == NAK:
                self.refused()
            elif b == ACK:
                log("centre: ACK ignored")
            else:
                self.typed(b)

    def echo(self, b):
        self.echoes.append(b)
        self.pump()

    # ---- the log-on dialogue -------------------------------------------------------------
    def start(self):
        if self.args.subscriber:
            self.state = "L110-subscriber"
            self.send_page(framed_page("L110", "Datex-J Anmeldung", [
                (4, "Teilnehmernummer:"), (6, "Mitbenutzer:"), (8, "Kennwort:")])
                + prompt_at(4, 20))
        else:
            self.state = "L100"
            self.send_page(framed_page("L100", "Datex-J Anmeldung", [
                (4, "Anschlusskennung:")]) + prompt_at(4, 20))

    FIELDS = {"L100": 12, "L110-subscriber": 12, "L110-co-user": 4, "L110-password": 8,
              "L120-co-user": 4, "L120-password": 8}

    def typed(self, b):
        if self.state in self.FIELDS:
            self.field_byte(b)
        elif self.state == "pages":
            self.page_byte(b)
        else:
            log("centre: byte 0x%02x before the log-on" % b)

    def field_byte(self, b):
        secret = self.state.endswith("password")
        if b == TERMINATOR:
            self.echo(TERMINATOR)
            self.field_done()
            return
        self.field.append(b)
        self.echo(ord("*") if secret else b)
        if len(self.field) >= self.FIELDS[self.state]:
            self.field_done()

    def field_done(self):
        value = self.field.decode("latin-1")
        self.field = bytearray()
        state = self.state
        names = {"L100": "connection identifier", "L110-subscriber": "subscriber number",
                 "L110-co-user": "co-user number", "L120-co-user": "co-user number",
                 "L110-password": "password", "L120-password": "password"}
        expected = {"L100": self.args.connection_id, "L110-subscriber": self.args.subscriber,
                    "L110-co-user": self.args.co_user, "L120-co-user": self.args.co_user,
                    "L110-password": self.args.password, "L120-password": self.args.password}
        name = names[state]
        good = value == expected[state]
        shown = value if name == "co-user number" else "%d characters" % len(value)
        log("centre: received %s (%s), %s" % (name, shown, "correct" if good else "wrong"))
        self.answers[name] = good
        if state == "L100":
            if not value:
                log("centre: guest log-on")
                self.welcome()
            elif not good:
                self.refuse()
            else:
                self.state = "L120-co-user"
                self.send_page(framed_page("L120", "Datex-J Anmeldung", [
                    (4, "Mitbenutzer:"), (6, "Kennwort:")]) + prompt_at(4, 20))
        elif state == "L110-subscriber":
            self.state = "L110-co-user"
            self.send_page(prompt_at(6, 20))
        elif state in ("L110-co-user", "L120-co-user"):
            self.state = state[:4] + "-password"
            self.send_page(prompt_at(8 if state.startswith("L110") else 6, 20))
        elif all(self.answers.values()):
            self.welcome()
        else:
            self.refuse()

    def welcome(self):
        log("centre: log-on complete")
        self.state = "pages"
        self.send_page(framed_page("L200", "Datex-J", [(4, "Willkommen")]) + prompt_at(24, 1))

    def refuse(self):
        log("centre: log-on refused")
        self.state = "refused"
        self.send_page(framed_page("L90", "Datex-J", [(4, "Anmeldung abgelehnt")]))

    # ---- page requests -------------------------------------------------------------------
    def page_byte(self, b):
        if b == INITIATOR:
            self.request = bytearray()
            self.echo(ord("*"))
        elif b == TERMINATOR:
            self.echo(TERMINATOR)
            if self.request is None:
                log("centre: terminator without a request")
                return
            number = self.request.decode("latin-1")
            self.request = None
            self.serve(number)
        elif self.request is not None:
            self.request.append(b)
            self.echo(b)
        else:
            log("centre: byte 0x%02x outside a request" % b)

    def serve(self, number):
        log("centre: page request %s" % number)
        if number in self.args.tsw_pages:
            self.serve_telesoftware(number, self.args.tsw_pages[number])
            return
        path = None
        if number.isdigit() and self.args.pages:
            path = os.path.join(self.args.pages, number + ".cept")
        if path and os.path.isfile(path):
            with open(path, "rb") as f:
                self.send_page(f.read())
            log("centre: page %s sent" % number)
        else:
            log("centre: page %s not found" % number)
            self.send_page(at(24, 1) + text("Seite nicht vorhanden") + bytes([0x18, DCT]))


    def serve_telesoftware(self, number, path):
        coding = self.args.tsw_coding
        name = os.path.basename(path)
        data = telesoftware(path, coding) if os.path.isfile(path) else None
        page = framed_page(number + "a", "Telesoftware", [(4, "Datei " + name)])
        if data is None:
            log("centre: telesoftware file %s cannot be sent in %s-bit coding" % (path, coding))
            self.send_page(page + at(24, 1) + text("Datei nicht sendbar") + bytes([0x18, DCT]))
            return
        self.send_page(page + data + at(6, 1) + text("Datei gesendet") + prompt_at(24, 1))
        log("centre: telesoftware %s sent on page %s in %s-bit coding (%d bytes)" %
            (name, number, coding, os.path.getsize(path)))


class RawCentre(Centre):
    """A centre as revived servers run it on TCP: raw CEPT, no modem, no blocks, no
    acknowledgements. Its log-on page carries no page id; three fields, each ended by the
    terminator 0x1C, take the connection identifier, co-user number and password, and
    three empty fields are a guest log-on. Every page of its own ends with DCT followed by a
    reset (US 0x2F 0x43), as such servers do."""

    PAGE_END = bytes([DCT, 0x1F, 0x2F, 0x43])

    def __init__(self, args, write):
        super().__init__(args, write)
        self.fields = []

    def send_page(self, data):
        self.write(data)

    def echo(self, b):
        self.write(bytes([b]))

    def tick(self, now):
        pass

    def receive(self, data):
        for b in data:
            self.typed(b)

    def start(self):
        self.state = "logon"
        self.send_page(bytes([0x0C, 0x1E]) + at(1, 1) + text("Datex-J Anmeldung") +
                       at(4, 1) + text("Teilnehmer:") + at(6, 1) + text("Mitbenutzer:") +
                       at(8, 1) + text("Kennwort:") + at(4, 20) + bytes([0x11]) +
                       self.PAGE_END)

    def typed(self, b):
        if self.state == "logon":
            self.logon_byte(b)
        elif self.state == "pages":
            self.page_byte(b)
        else:
            log("centre: byte 0x%02x after the log-on was refused" % b)

    def logon_byte(self, b):
        if b != TERMINATOR:
            self.field.append(b)
            self.echo(ord("*") if len(self.fields) == 2 else b)
            return
        self.echo(TERMINATOR)
        self.fields.append(self.field.decode("latin-1"))
        self.field = bytearray()
        if len(self.fields) < 3:
            self.send_page(at(4 + 2 * len(self.fields), 20) + self.PAGE_END)
            return
        wanted = [self.args.connection_id, self.args.co_user, self.args.password]
        if self.fields == ["", "", ""]:
            log("centre: guest log-on")
        elif self.fields != wanted:
            log("centre: log-on refused")
            self.state = "refused"
            self.send_page(bytes([0x0C]) + at(4, 1) + text("Anmeldung abgelehnt"))
            return
        log("centre: log-on complete")
        self.state = "pages"
        self.serve("0")


def serve_tcp(args, running):
    """Listens on loopback; each connection gets a centre of its own."""
    import socket
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.tcp))
    listener.listen(4)
    log("tcp %d" % listener.getsockname()[1])
    clients = {}
    while running[0]:
        try:
            ready, _, _ = select.select([listener] + list(clients), [], [], 0.02)
        except InterruptedError:
            continue
        for sock in ready:
            if sock is listener:
                conn, peer = listener.accept()
                log("centre: connection from %s:%d" % peer)
                centre = RawCentre(args, conn.sendall)
                clients[conn] = centre
                centre.start()
                continue
            try:
                data = sock.recv(4096)
            except OSError:
                data = b""
            if data:
                clients[sock].receive(data)
            else:
                log("centre: connection closed")
                del clients[sock]
                sock.close()
    for sock in clients:
        sock.close()
    listener.close()


class Modem:
    """Command mode, dialling, data mode with the +++ escape."""

    def __init__(self, args, fd):
        self.args = args
        self.fd = fd
        self.line = bytearray()
        self.echo_on = not args.no_echo
        self.online = False
        self.centre = None
        self.connect_at = None
        self.last_rx = 0.0
        self.pluses = 0
        self.plus_time = 0.0

    def write(self, data):
        os.write(self.fd, data)

    def result(self, word):
        self.write(b"\r\n" + word.encode() + b"\r\n")

    def receive(self, data, now):
        for b in data:
            self.check_escape(now)
            if self.online:
                self.data_byte(b, now)
            else:
                self.command_byte(b)
            self.last_rx = now

    def data_byte(self, b, now):
        if b == ord("+") and (self.pluses > 0 or now - self.last_rx >= self.args.guard_time * 0.9):
            if self.pluses < 3:
                self.pluses += 1
                self.plus_time = now
                return
        if self.pluses:
            self.centre.receive(b"+" * self.pluses)
            self.pluses = 0
        self.centre.receive(bytes([b]))

    def command_byte(self, b):
        if self.echo_on:
            self.write(bytes([b]))
        if b == 0x0D:
            command = self.line.decode("latin-1").strip()
            self.line = bytearray()
            if command:
                self.command(command)
        elif b == 0x08:
            self.line = self.line[:-1]
        elif b != 0x0A:
            self.line.append(b)

    def command(self, command):
        log("modem: command %r" % command)
        squeezed = command.replace(" ", "").upper()
        if not squeezed.startswith("AT"):
            self.result("ERROR")
            return
        rest = squeezed[2:]
        while rest:
            letter, rest = rest[0], rest[1:]
            if letter == "D":
                number = rest.lstrip("TP")
                log("modem: dialling %s" % number)
                self.connect_at = time.monotonic() + self.args.connect_delay
                return
            digits = ""
            while rest and rest[0].isdigit():
                digits, rest = digits + rest[0], rest[1:]
            if letter == "E":
                self.echo_on = digits != "0"
            elif letter == "H":
                self.hang_up()
            elif letter == "Z":
                self.echo_on = not self.args.no_echo
            elif letter == "O" and self.centre is not None:
                self.result("CONNECT %d" % self.args.speed)
                self.online = True
                return
        self.result("OK")

    def hang_up(self):
        if self.centre is not None:
            log("modem: hung up")
        self.centre = None
        self.online = False

    def check_escape(self, now):
        # The guard times are met with a little tolerance for the scheduling of both sides.
        if self.online and self.pluses == 3 and now - self.plus_time >= self.args.guard_time * 0.9:
            self.pluses = 0
            self.online = False
            log("modem: escape to command mode")
            self.result("OK")

    def tick(self, now):
        if self.connect_at is not None and now >= self.connect_at:
            self.connect_at = None
            self.result("CONNECT %d" % self.args.speed)
            log("modem: connected")
            self.online = True
            self.centre = Centre(self.args, self.write)
            self.centre_start = now + 0.2
        if self.online and getattr(self, "centre_start", None) and now >= self.centre_start:
            self.centre_start = None
            self.centre.start()
        self.check_escape(now)
        if self.online and 0 < self.pluses < 3 and now - self.plus_time >= self.args.guard_time:
            self.centre.receive(b"+" * self.pluses)
            self.pluses = 0
        if self.online and self.centre is not None:
            self.centre.tick(now)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pages", help="directory of CEPT page files named NUMBER.cept")
    parser.add_argument("--connection-id", default="", help="expected connection identifier")
    parser.add_argument("--subscriber", default="",
                        help="expected subscriber number; starts the log-on with page L110")
    parser.add_argument("--co-user", default="", help="expected co-user number")
    parser.add_argument("--password", default="", help="expected password")
    parser.add_argument("--corrupt-block", type=int, help="send block N with a wrong check, once")
    parser.add_argument("--block-size", type=int, default=200,
                        help="data bytes per block (a page takes as many blocks as it needs)")
    parser.add_argument("--connect-delay", type=float, default=0.3)
    parser.add_argument("--guard-time", type=float, default=1.0)
    parser.add_argument("--speed", type=int, default=2400)
    parser.add_argument("--no-echo", action="store_true", help="no echo in command mode")
    parser.add_argument("--link", help="also make this path a symbolic link to the pty")
    parser.add_argument("--tsw", action="append", default=[], metavar="PAGE=FILE",
                        help="send FILE as telesoftware when page PAGE is requested")
    parser.add_argument("--tsw-coding", choices=["6", "8"], default="6",
                        help="6-bit (start value) or 8-bit transparent coding of telesoftware")
    parser.add_argument("--tcp", type=int, metavar="PORT",
                        help="no modem: serve raw CEPT on 127.0.0.1:PORT (0 picks a free port)")
    args = parser.parse_args()
    args.tsw_pages = {}
    for item in args.tsw:
        page, sep, path = item.partition("=")
        if not sep or not page.isdigit() or not path:
            parser.error("--tsw expects PAGE=FILE, PAGE digits: %r" % item)
        args.tsw_pages[page] = path

    running = [True]

    def stop(*_):
        running[0] = False
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    if args.tcp is not None:
        serve_tcp(args, running)
        return 0

    master, slave = os.openpty()
    tty.setraw(slave)
    name = os.ttyname(slave)
    if args.link:
        if os.path.lexists(args.link):
            os.unlink(args.link)
        os.symlink(name, args.link)
    log("pty %s" % name)

    modem = Modem(args, master)
    try:
        while running[0]:
            try:
                ready, _, _ = select.select([master], [], [], 0.02)
            except InterruptedError:
                continue
            now = time.monotonic()
            if ready:
                try:
                    data = os.read(master, 4096)
                except OSError:
                    data = b""
                if data:
                    modem.receive(data, now)
            modem.tick(time.monotonic())
    finally:
        if args.link and os.path.islink(args.link):
            os.unlink(args.link)
    return 0


if __name__ == "__main__":
    sys.exit(main())
