"""What a generated program must print, computed from the language's rules.

This is an interpreter of the program tree of generate.py, written from the
rules of the language and independent of the compiler: 32-bit wrapping
integers, division truncating toward zero, shift counts limited to 32 and then
taken modulo 32, truth values 0 and 1, short-circuit and/or, in and case that
stop at the first item that matches (a range's upper end is not computed when
the lower test fails), strings compared byte by byte as unsigned characters
(the shorter is smaller when one is the start of the other), assignments cut
to the variable's declared length, and parameters bound as the calls pass
them (integers by value, strings and var parameters by reference to the
caller's variable, or to a copy when the argument is not a variable: a
string passed by value is passed by its address, so a variable given, also
as the one piece of a Format or the branch an iif takes, is shared).

Where the machine's reading of an instruction is not fixed by the language
(substrings out of range, substring assignment, Write's widths), the rules are
those of vxmrun's README section.

A program the rules leave undefined (a string longer than the room the
machine gives it, more work than the budget) raises Undefined: the runner
then takes the next variant of the seed.
"""

INT_MIN = -(2**31)


class Undefined(Exception):
    pass


class Break(Exception):
    pass


class Continue(Exception):
    pass


class Return(Exception):
    def __init__(self, value):
        self.value = value


class IntCell:
    def __init__(self, value=0):
        self.value = value


class StrCell:
    def __init__(self, capacity, value=b""):
        self.capacity = capacity
        self.value = value

    def store(self, text):
        self.value = text[: self.capacity]


def wrap(v):
    return ((v + 2**31) % 2**32) - 2**31


def number_text(n, base):
    if base == 0:
        base = 10
    if base < 2 or base > 36:
        return b""
    negative = base == 10 and n < 0
    u = (-n if negative else n) % 2**32
    digits = ""
    while True:
        d = u % base
        digits = "0123456789abcdefghijklmnopqrstuvwxyz"[d] + digits
        u //= base
        if u == 0:
            break
    return (("-" if negative else "") + digits).encode()


def padded(text, width, fill):
    size = -width if width < 0 else width
    if len(text) >= size:
        return text
    pad = fill * (size - len(text))
    return text + pad if width < 0 else pad + text


def compare(op, a, b):
    return int({"<": a < b, "<=": a <= b, ">": a > b, ">=": a >= b, "==": a == b, "<>": a != b}[op])


def integer_operation(op, a, b):
    if op == "*":
        return wrap(a * b)
    if op in ("/", "mod"):
        if b == -1:
            return 0 if op == "mod" else wrap(-a)
        q = abs(a) // abs(b)
        if (a < 0) != (b < 0):
            q = -q
        return wrap(q) if op == "/" else wrap(a - b * q)
    if op == "+":
        return wrap(a + b)
    if op == "-":
        return wrap(a - b)
    if op in ("shl", "shr"):
        count = min(b, 32) & 31
        return wrap(a << count) if op == "shl" else a >> count
    if op == "&":
        return wrap(a & b)
    if op == "^":
        return wrap(a ^ b)
    if op == "|":
        return wrap(a | b)
    return compare(op, a, b)


class Evaluator:
    def __init__(self, program, budget=200000):
        self.program = program
        self.procs = {p["name"]: p for p in program["procs"]}
        self.budget = budget
        self.out = []
        self.globals = {}
        for name, value in program["int_globals"].items():
            self.globals[name] = IntCell(value)
        for name, (capacity, text) in program["string_globals"].items():
            self.globals[name] = StrCell(capacity, text.encode())
        self.constants = program["constants"]

    def tick(self):
        self.budget -= 1
        if self.budget < 0:
            raise Undefined("too much work")

    def string(self, text):
        if len(text) > 200:
            raise Undefined("string too long")
        return text

    # --- expressions ---
    def cell(self, env, name):
        if name in env:
            return env[name]
        return self.globals[name]

    def value(self, env, e):
        """The value of an expression: an int, or bytes for the string family."""
        self.tick()
        k = e[0]
        if k == "num":
            return e[1]
        if k == "const":
            return self.constants[e[1]]
        if k == "var":
            if e[1] in self.constants:
                return self.constants[e[1]]
            return self.cell(env, e[1]).value
        if k == "svar":
            return self.cell(env, e[1]).value
        if k == "un":
            v = self.value(env, e[2])
            return {"~": lambda: wrap(~v), "not": lambda: int(v == 0), "-": lambda: wrap(-v), "+": lambda: v}[e[1]]()
        if k == "bin":
            op = e[1]
            a = self.value(env, e[2])
            if op == "and":
                return int(a != 0 and self.value(env, e[3]) != 0)
            if op == "or":
                return int(a != 0 or self.value(env, e[3]) != 0)
            return integer_operation(op, a, self.value(env, e[3]))
        if k == "scmp":
            a = self.value(env, e[2])
            return compare(e[1], a, self.value(env, e[3]))
        if k == "in":
            x = self.value(env, e[1])
            for item in e[2]:
                if self.matches(env, x, item):
                    return 1
            return 0
        if k in ("iif", "siif"):
            return self.value(env, e[2]) if self.value(env, e[1]) != 0 else self.value(env, e[3])
        if k == "abs":
            v = self.value(env, e[1])
            return wrap(-v) if v < 0 else v
        if k in ("max", "min"):
            a = self.value(env, e[1])
            b = self.value(env, e[2])
            return max(a, b) if k == "max" else min(a, b)
        if k == "len":
            return len(self.value(env, e[1]))
        if k == "asc":
            s = self.value(env, e[1])
            if not s:
                raise Undefined("asc of an empty string")
            return s[0]
        if k == "sizeof":
            return self.cell(env, e[1]).capacity
        if k in ("call", "scall"):
            return self.call(env, self.procs[e[1]], e[2])
        if k == "str":
            return e[1].encode()
        if k == "cat":
            a = self.value(env, e[1])
            return self.string(a + self.value(env, e[2]))
        if k == "strf":
            n = self.value(env, e[1])
            base = 10 if e[2] is None else self.value(env, e[2])
            return number_text(n, base)
        if k == "chr":
            return bytes([self.value(env, e[1]) & 0xFF])
        if k == "fmt":
            return self.pieces(env, e[1])
        if k in ("sub", "sub1", "subr"):
            s = self.cell(env, e[1])
            start = self.value(env, e[2])
            if k == "sub1":
                length = 1
            elif k == "sub":
                length = self.value(env, e[3])
            else:
                length = wrap(self.value(env, e[3]) - start + 1)
            text = s.value
            if start < 1 or length < 1 or start > len(text):
                return b""
            return text[start - 1 : start - 1 + length]
        raise ValueError(k)

    def pieces(self, env, pieces):
        """The text of a variable argument list: numbers formatted, widths applied, joined."""
        text = b""
        for p in pieces:
            v = self.value(env, p[1])
            if p[0] == "ip":
                width = 0 if p[2] is None else self.value(env, p[2])
                fill = b" " if p[3] is None else self.value(env, p[3])
                base = 10 if p[4] is None else self.value(env, p[4])
                v = padded(number_text(v, base), width, fill)
            elif p[2] is not None:
                v = padded(v, self.value(env, p[2]), b" ")
            text += v
        if len(text) > 200:
            raise Undefined("text too long")
        return text

    def matches(self, env, x, item):
        if item[0] == "val":
            return x == self.value(env, item[1])
        if x < self.value(env, item[1]):
            return False
        return not (self.value(env, item[2]) < x)

    # --- calls ---
    def call(self, env, proc, args):
        frame = {}
        for p, a in zip(proc["params"], args):
            if p["kind"] == "int":
                frame[p["name"]] = IntCell(self.value(env, a))
            elif p["kind"] == "str":
                frame[p["name"]] = self.string_argument(env, a)
            else:
                frame[p["name"]] = self.cell(env, a[1])
        for name in proc["int_locals"] + proc["loop_vars"]:
            frame[name] = IntCell(0)
        for name, capacity in proc["string_locals"].items():
            frame[name] = StrCell(capacity)
        try:
            self.run(frame, proc["body"])
        except Return as r:
            if proc["kind"] == "string":
                return r.value[:255]
            return r.value
        return None

    def string_argument(self, env, e):
        """A string passed by value is passed by its address: a variable (also
        as the one piece of a Format, or as the branch an iif takes) is shared
        with the callee, anything else is a fresh copy."""
        if e[0] == "svar":
            self.tick()
            return self.cell(env, e[1])
        if e[0] == "fmt" and len(e[1]) == 1 and e[1][0][0] == "sp" and e[1][0][2] is None:
            self.tick()
            return self.string_argument(env, e[1][0][1])
        if e[0] == "siif":
            self.tick()
            return self.string_argument(env, e[2] if self.value(env, e[1]) != 0 else e[3])
        return StrCell(255, self.value(env, e))

    # --- statements ---
    def run(self, env, body):
        for s in body:
            self.statement(env, s)

    def loop_body(self, env, body):
        """False when the loop ends by break."""
        try:
            self.run(env, body)
        except Continue:
            pass
        except Break:
            return False
        return True

    def statement(self, env, s):
        self.tick()
        k = s[0]
        if k == "assign":
            v = self.value(env, s[2])
            self.cell(env, s[1]).value = v
        elif k == "sassign":
            v = self.value(env, s[2])
            self.cell(env, s[1]).store(v)
        elif k == "subassign":
            start = self.value(env, s[2])
            count = self.value(env, s[3])
            value = self.value(env, s[4])
            target = self.cell(env, s[1])
            text = target.value
            count = count if count >= 0 else -count
            at = 0 if start < 1 else min(start - 1, len(text))
            target.store(text[:at] + value + text[at + count :])
        elif k == "if":
            for cond, arm in s[1]:
                if self.value(env, cond) != 0:
                    self.run(env, arm)
                    return
            self.run(env, s[2])
        elif k in ("while", "repeat", "loop"):
            counter = env[s[1]]
            counter.value = 0
            while True:
                if k == "while" and not counter.value < s[2]:
                    break
                counter.value += 1
                if k == "loop" and counter.value > s[2]:
                    break
                if not self.loop_body(env, s[3]):
                    break
                if k == "repeat" and counter.value >= s[2]:
                    break
        elif k == "for":
            var = env[s[1]]
            var.value = self.value(env, s[2])
            limit = self.value(env, s[3])
            step = 1 if s[4] is None else self.value(env, s[4])
            down = s[5]
            while not ((var.value < limit) if down else (limit < var.value)):
                if not self.loop_body(env, s[6]):
                    break
                var.value = wrap(var.value - step if down else var.value + step)
        elif k == "do":
            count = self.value(env, s[2])
            while count > 0:
                if not self.loop_body(env, s[3]):
                    break
                count -= 1
        elif k == "case":
            selector = self.value(env, s[1])
            for items, arm in s[2]:
                if any(self.matches(env, selector, item) for item in items):
                    self.run(env, arm)
                    return
            if s[3] is not None:
                self.run(env, s[3])
        elif k == "break":
            raise Break()
        elif k == "continue":
            raise Continue()
        elif k == "write":
            self.out.append(self.pieces(env, s[1]) + (b"\n" if s[2] else b""))
        elif k == "goto":
            pass
        elif k == "callstmt":
            self.call(env, self.procs[s[1]], s[2])
        elif k == "return":
            raise Return(self.value(env, s[1]))
        else:
            raise ValueError(k)

    def main(self):
        self.call({}, self.program["main"], [])
        for name in self.program["int_globals"]:
            self.out.append(b"%s=%s\n" % (name.encode(), number_text(self.globals[name].value, 10)))
        for name in self.program["string_globals"]:
            self.out.append(b"%s=[%s]\n" % (name.encode(), self.globals[name].value))
        return b"".join(self.out)


def expected_output(program):
    return Evaluator(program).main()
