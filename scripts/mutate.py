#!/usr/bin/env python3
"""Mutation testing for the program's C++ sources under src/.

A test proves something only if it fails when the behaviour it checks breaks. This script plants
one small fault (a mutant) at a time into the sources it is given, rebuilds the `mutate` preset
(build/mutate, a release build with the tests and bounds-checked std containers), runs the ctest
labels that cover the file, puts the original file back and, at the end, lists the mutants that no
test caught, with a score per folder. A surviving mutant points at a behaviour that no test
guards, or at a change that makes no difference (an "equivalent" mutant): read the diff and decide
which.

Faults, one per mutant:
  relational   < <=, <= <, > >=, >= >, == !=, != ==
  logical      && ||, || &&
  literal      an integer literal plus one and minus one (0 only plus one)
  bool         true false, false true
  drop-call    a whole-line call statement (`Foo(...);`, `a->b(...);`, `a.b(...);`) becomes {}
  swap-args    two adjacent arguments of a call swapped, when both are integer literals with
               different values, or both are plain identifiers of the same apparent kind. Kind
               is the type a name is declared with in the file or its header (the one token
               before the name: `int x`, `const QRect& box`), both names having the same
               single type; for names declared elsewhere it is read from the name: member
               `name_`, constant `kName`, enum value by its prefix (`clBlack`, `fsBold`),
               capitalised `Name`, or lower-case `name`. The arguments of min, max and swap
               are left alone: swapping them changes nothing.
  string       a string literal emptied ("abc" -> "", also inside QStringLiteral(...))

The sources are read with a small tokenizer that knows comments, strings, raw strings, character
literals and preprocessor lines, so nothing is planted in a comment, an #include, a character
literal, `->`, `<<`, `>>`, `<=>` or an operator declaration. Doubtful places are skipped rather
than guessed at: template angle brackets and everything between them, code in #if branches that
this build may not compile, logging statements (qDebug, qWarning, qInfo, qCritical, std::cerr),
static_assert, case labels, attributes, macro arguments and parameter lists. A mutant that does
not compile all the same is reported as "did not build" and does not count in the score.

Each mutant's ctest run stops at the first failing test and is killed after --timeout seconds;
a timeout counts as caught and is shown apart. The file is put back after each mutant, also on
Ctrl+C; a run killed outright leaves the original in build/mutate, and the next run restores it.

Not part of ./scripts/test.sh: a mutant takes about 20 s (a rebuild and the unit and window
tests) on two cores. It needs what ./scripts/test.sh needs (cmake, ninja, Xvfb, the test
libraries) and uses ccache when it is on PATH, so that putting a file back is a cache hit.
"""

import argparse
import base64
import bisect
import contextlib
import dataclasses
import fcntl
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PRESET = "mutate"
BUILD_DIR = ROOT / "build" / PRESET
LOG_DIR = BUILD_DIR / "mutate-logs"
BACKUP_FILE = BUILD_DIR / "mutate-backup.json"
LOCK_FILE = BUILD_DIR / "mutate.lock"

# The labels whose tests exercise each layer. The app's own code is also reached through the
# real program, which only the end-to-end tests start.
DEFAULT_LABELS = {
    "src/vcl": ["unit", "window"],
    "src/setupctrls": ["unit", "window"],
    "src/tornix": ["unit", "window"],
    "src/app": ["unit", "window", "e2e"],
}
FALLBACK_LABELS = ["unit", "window", "e2e"]

# ---------------------------------------------------------------------------------------------
# Tokenizer


@dataclasses.dataclass
class Token:
    kind: str  # ident, number, string, char, punct, comment, preproc
    text: str
    start: int  # offsets into the file's text
    end: int
    line: int = 0  # 1-based line of start
    end_line: int = 0
    active: object = True  # compiled in this build: True, False, or None when unknown


PUNCTUATORS = sorted(
    """<=> <<= >>= ->* ... :: -> ++ -- << >> <= >= == != && || += -= *= /= %= &= |= ^= .* ##
    { } [ ] ( ) ; : , . ? ~ ! + - * / % ^ & | = < > #""".split(),
    key=len,
    reverse=True,
)
IDENT_RE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# A preprocessing number: also swallows digit separators, suffixes and exponent signs, so that
# 100'000 is not mistaken for the start of a character literal.
NUMBER_RE = re.compile(r"\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*")
RAW_PREFIXES = {"R", "u8R", "uR", "UR", "LR"}
QUOTE_PREFIXES = {"u8", "u", "U", "L"}


def tokenize(text):
    """Splits C++ source into tokens, comments and preprocessor lines included."""
    tokens = []
    i, n = 0, len(text)
    line_start = True  # only white space so far on this line: a '#' starts a directive
    while i < n:
        c = text[i]
        if c == "\n":
            line_start = True
            i += 1
            continue
        if c in " \t\r\f\v" or (c == "\\" and text.startswith("\n", i + 1)):
            i += 2 if c == "\\" else 1
            continue
        kind, end = _next_token(text, i, line_start)
        tokens.append(Token(kind, text[i:end], i, end))
        line_start = False
        i = end
    _number_lines(text, tokens)
    return tokens


def _next_token(text, i, line_start):
    c = text[i]
    if c == "#" and line_start:
        return "preproc", _directive_end(text, i)
    if text.startswith("//", i):
        end = text.find("\n", i)
        return "comment", len(text) if end < 0 else end
    if text.startswith("/*", i):
        end = text.find("*/", i + 2)
        return "comment", len(text) if end < 0 else end + 2
    m = IDENT_RE.match(text, i)
    if m:
        word, after = m.group(), m.end()
        if word in RAW_PREFIXES and text.startswith('"', after):
            return "string", _raw_string_end(text, after)
        if word in QUOTE_PREFIXES and after < len(text) and text[after] in "\"'":
            return ("string" if text[after] == '"' else "char"), _quoted_end(text, after)
        return "ident", after
    if c in "\"'":
        return ("string" if c == '"' else "char"), _quoted_end(text, i)
    m = NUMBER_RE.match(text, i)
    if m:
        return "number", m.end()
    for p in PUNCTUATORS:
        if text.startswith(p, i):
            return "punct", i + len(p)
    return "punct", i + 1


def _directive_end(text, i):
    while True:
        end = text.find("\n", i)
        if end < 0:
            return len(text)
        if text[end - 1] != "\\":
            return end
        i = end + 1


def _quoted_end(text, i):
    quote, j = text[i], i + 1
    while j < len(text) and text[j] != quote and text[j] != "\n":
        j += 2 if text[j] == "\\" else 1
    return min(j + 1, len(text))


def _raw_string_end(text, quote):
    open_paren = text.find("(", quote)
    delimiter = text[quote + 1 : open_paren]
    close = text.find(")" + delimiter + '"', open_paren)
    return len(text) if close < 0 else close + len(delimiter) + 2


def _number_lines(text, tokens):
    starts = [0] + [m.end() for m in re.finditer("\n", text)]
    for t in tokens:
        t.line = bisect.bisect_right(starts, t.start)
        t.end_line = bisect.bisect_right(starts, max(t.start, t.end - 1))


# ---------------------------------------------------------------------------------------------
# Conditional compilation: which #if branches this (Linux) build compiles. Code in a branch that
# is not compiled would give mutants that cannot fail; code whose branch is unknown is skipped.

DEFINED_HERE = {"__linux__", "__linux", "linux", "__unix__", "__unix", "__GNUC__", "__ELF__",
                "Q_OS_LINUX", "Q_OS_UNIX", "__cplusplus"}
NOT_DEFINED_HERE = {"_WIN32", "_WIN64", "_MSC_VER", "__APPLE__", "__MACH__", "Q_OS_WIN",
                    "Q_OS_WINDOWS", "Q_OS_MACOS", "Q_OS_DARWIN", "__MINGW32__", "__CYGWIN__",
                    "__FreeBSD__", "__EMSCRIPTEN__"}


def _and3(a, b):
    if a is False or b is False:
        return False
    return True if a is True and b is True else None


def _or3(a, b):
    if a is True or b is True:
        return True
    return False if a is False and b is False else None


def _not3(a):
    return None if a is None else not a


def evaluate_condition(expression):
    """Evaluates an #if expression to True, False, or None when it cannot tell."""
    expression = re.sub(r"defined\s*\(\s*(\w+)\s*\)|defined\s+(\w+)",
                        lambda m: " @" + (m.group(1) or m.group(2)) + " ", expression)
    expression = re.sub(r"//.*|/\*.*?\*/", " ", expression)
    items = re.findall(r"@\w+|\w+|&&|\|\||[!()]|\S", expression)
    try:
        value, rest = _parse_or(items)
    except (IndexError, ValueError):
        return None
    return value if not rest else None


def _parse_or(items):
    value, items = _parse_and(items)
    while items and items[0] == "||":
        right, items = _parse_and(items[1:])
        value = _or3(value, right)
    return value, items


def _parse_and(items):
    value, items = _parse_unary(items)
    while items and items[0] == "&&":
        right, items = _parse_unary(items[1:])
        value = _and3(value, right)
    return value, items


def _parse_unary(items):
    head = items[0]
    if head == "!":
        value, rest = _parse_unary(items[1:])
        return _not3(value), rest
    if head == "(":
        value, rest = _parse_or(items[1:])
        if not rest or rest[0] != ")":
            raise ValueError("unbalanced")
        return value, rest[1:]
    if head.startswith("@"):
        name = head[1:]
        known = True if name in DEFINED_HERE else False if name in NOT_DEFINED_HERE else None
        return known, items[1:]
    if head.isdigit():
        return int(head) != 0, items[1:]
    if re.fullmatch(r"\w+", head):
        return None, items[1:]  # a macro's value: unknown here
    raise ValueError(head)


def mark_conditional_code(tokens):
    """Sets Token.active from the #if / #ifdef / #elif / #else / #endif lines around it."""
    state = True
    stack = []  # (state outside the block, whether an earlier branch was taken)
    directives = [t for t in tokens if t.kind == "preproc"]
    for t in tokens:
        if t.kind != "preproc":
            t.active = state
            continue
        m = re.match(r"#\s*(\w+)\s*(.*)", t.text, re.S)
        word, rest = (m.group(1), m.group(2).replace("\\\n", " ")) if m else ("", "")
        if word in ("if", "ifdef", "ifndef"):
            cond = _directive_condition(word, rest, t, directives)
            stack.append((state, cond))
            state = _and3(state, cond)
        elif word == "elif" and stack:
            outer, taken = stack[-1]
            cond = evaluate_condition(rest)
            state = _and3(outer, _and3(_not3(taken), cond))
            stack[-1] = (outer, _or3(taken, cond))
        elif word == "else" and stack:
            outer, taken = stack[-1]
            state = _and3(outer, _not3(taken))
        elif word == "endif" and stack:
            state = stack.pop()[0]


def _directive_condition(word, rest, directive, directives):
    if word == "if":
        return evaluate_condition(rest)
    name = rest.split()[0] if rest.split() else ""
    if word == "ifndef":
        # An include guard: #ifndef X followed by #define X is compiled (the first time).
        later = directives[directives.index(directive) + 1 :]
        if later and re.match(r"#\s*define\s+" + re.escape(name) + r"\b", later[0].text):
            return True
        return _not3(evaluate_condition("defined(" + name + ")"))
    return evaluate_condition("defined(" + name + ")")


# ---------------------------------------------------------------------------------------------
# What each token is part of


KEYWORDS = set(
    """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
    co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
    extern false float for friend goto if inline int long mutable namespace new noexcept not
    not_eq nullptr operator or or_eq private protected public register reinterpret_cast requires
    return short signed sizeof static static_assert static_cast struct switch template this
    thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
    wchar_t while xor xor_eq override final emit""".split()
)
TYPE_WORDS = {"auto", "bool", "char", "char8_t", "char16_t", "char32_t", "double", "float", "int",
              "long", "short", "signed", "unsigned", "void", "wchar_t", "const", "volatile"}
LOGGING = {"qDebug", "qWarning", "qInfo", "qCritical", "qFatal", "qCDebug", "qCWarning",
           "qCInfo", "qCCritical", "cerr", "clog", "stderr"}
CONTROL = {"if", "while", "for", "switch", "catch"}
# Parentheses whose contents are not ordinary expressions of this build.
SPECIAL_CALLS = {"sizeof", "alignof", "decltype", "noexcept", "typeid", "static_assert", "alignas",
                 "__attribute__", "__declspec", "asm", "requires", "_Pragma"}
# Swapping the arguments of these changes nothing.
SYMMETRIC_CALLS = {"min", "max", "qMin", "qMax", "swap", "qSwap", "hypot"}
# What may stand between template angle brackets (`std::array<void*, names.size() + 1>`); any
# other token shows that a '<' compares.
TEMPLATE_ALLOWED = {"::", ",", "*", "&", "...", "<", ">", ">>", ".", "+", "-", "/", "%"}
TEMPLATE_NAMERS = {"template", "static_cast", "dynamic_cast", "reinterpret_cast", "const_cast"}


def is_macro_name(word):
    return len(word) > 1 and re.fullmatch(r"[A-Z][A-Z0-9_]*", word) is not None


def declared_types(tokens, template_open):
    """The types that names are declared with (`int x`, `const QRect& box`, `T* p_;`), as far as
    one token before the name tells: enough to see that two arguments are not alike."""
    types = {}
    for i, t in enumerate(tokens):
        if t.kind != "ident" or t.text in KEYWORDS or i + 1 >= len(tokens):
            continue
        if tokens[i + 1].text not in ("=", ",", ")", ";", "{", "(", "[", ":"):
            continue
        j, between = i - 1, set()
        while j >= 0 and tokens[j].text in ("*", "&", "&&", "const"):
            between.add(tokens[j].text)
            j -= 1
        if j < 0 or tokens[j].text in ("auto", "return", "case", "goto") or tokens[j].text == "::":
            continue
        if tokens[j].text in (">", ">>") and j in template_open:
            first = template_open[j] - 1
            type_name = " ".join(x.text for x in tokens[first : j + 1])
        elif tokens[j].kind == "ident" and (tokens[j].text in TYPE_WORDS
                                            or tokens[j].text not in KEYWORDS):
            first, type_name = j, tokens[j].text
        else:
            continue
        # A const reference does not go where a plain one is wanted; a const value can.
        const = "const" in between or (first > 0 and tokens[first - 1].text == "const")
        if const and between & {"&", "*", "&&"}:
            type_name = "const " + type_name + "&"
        types.setdefault(t.text, set()).add(type_name)
    return types


class Analysis:
    """The code tokens of one file and, for each, the facts the fault finders need."""

    def __init__(self, text, header_text=""):
        self.text = text
        all_tokens = tokenize(text)
        mark_conditional_code(all_tokens)
        self.tokens = [t for t in all_tokens
                       if t.kind not in ("comment", "preproc") and t.active is not False]
        n = len(self.tokens)
        self.skip = [t.active is not True for t in self.tokens]
        self.match = [None] * n
        self.template = [False] * n  # a template bracket or between two
        self.scope = ["decl"] * n  # innermost brace: decl (namespace/class), code, or init
        self.paren = [None] * n  # kind of the innermost enclosing ( ): call, control, other, ...
        self.template_open = {}  # closing > index -> opening < index
        self.template_close = {}  # opening < index -> closing > index
        self.group_kind = {}  # ( index -> the kind of its parentheses
        self.first_on_line = {}
        self._match_brackets()
        self._find_templates()
        self._classify_groups()
        self._skip_doubtful_statements()
        for i, t in enumerate(self.tokens):
            self.first_on_line.setdefault(t.line, i)
        self.declared_types = declared_types(self.tokens, self.template_open)
        if header_text:
            header = Analysis(header_text)
            for name, types in header.declared_types.items():
                self.declared_types.setdefault(name, set()).update(types)

    def kind(self, i):
        return self.tokens[i].kind if 0 <= i < len(self.tokens) else None

    def text_at(self, i):
        return self.tokens[i].text if 0 <= i < len(self.tokens) else None

    def _match_brackets(self):
        pairs = {")": "(", "]": "[", "}": "{"}
        stack = []
        for i, t in enumerate(self.tokens):
            if t.kind != "punct":
                continue
            if t.text in ("(", "[", "{"):
                stack.append(i)
            elif t.text in pairs and stack and self.tokens[stack[-1]].text == pairs[t.text]:
                j = stack.pop()
                self.match[i], self.match[j] = j, i

    def _find_templates(self):
        """Marks template angle brackets: a '<' whose matching '>' comes before anything that
        cannot stand in a template argument list. Anything else is a comparison."""
        for i, t in enumerate(self.tokens):
            if t.text != "<" or t.kind != "punct":
                continue
            # Only a name opens a template argument list: after `)`, a number or a keyword
            # such as `return` the '<' compares.
            name = self.text_at(i - 1)
            if self.kind(i - 1) != "ident" or (name in KEYWORDS and name not in TEMPLATE_NAMERS):
                continue
            close = self._template_close(i)
            if close is None:
                continue
            for k in range(i, close + 1):
                self.template[k] = True
            self.template_open[close] = i
            self.template_close[i] = close

    def _template_close(self, open_index):
        depth, j = 1, open_index + 1
        while j < len(self.tokens):
            t = self.tokens[j]
            if t.text == "(" and self.match[j] is not None:
                j = self.match[j] + 1
                continue
            if t.kind in ("ident", "number"):
                pass
            elif t.text not in TEMPLATE_ALLOWED:
                return None
            elif t.text == "<":
                depth += 1
            elif t.text in (">", ">>"):
                depth -= 1 if t.text == ">" else 2
                if depth <= 0:
                    return j
            j += 1
        return None

    def _classify_groups(self):
        """Walks the braces and parentheses, recording each token's scope and paren kind. Each
        brace level has parentheses of its own, so that the body of a lambda passed to a call
        is code like any other."""
        # Per open brace: [scope, index of the token after which its statement starts, parens]
        braces = [["decl", -1, []]]
        for i, t in enumerate(self.tokens):
            is_punct = t.kind == "punct"
            if is_punct and t.text == "}" and len(braces) > 1:
                closed = braces.pop()
                if closed[0] == "init":
                    self.scope[i] = braces[-1][0]
                    continue  # `a_{1}` or `= {...}`: the statement goes on
            parens = braces[-1][2]
            if is_punct and t.text == ")" and parens:
                parens.pop()
            self.scope[i] = braces[-1][0]
            if parens:
                self.paren[i] = parens[-1][0]
            if not is_punct:
                continue
            if t.text == "{":
                braces.append([self._brace_scope(i, braces[-1]), i, []])
            elif t.text == "(":
                kind = self._paren_kind(i, braces[-1], parens)
                self.group_kind[i] = kind
                parens.append((kind, i))
            if t.text in (";", "}"):
                braces[-1][1] = i

    def _brace_scope(self, i, outer):
        scope, statement_start, _ = outer
        if scope != "decl":
            return scope
        prev = self.text_at(i - 1)
        if prev == ")" or prev in ("const", "override", "final", "noexcept", "mutable", "try"):
            return "code"
        statement = range(statement_start + 1, i)
        words = {self.tokens[k].text for k in statement if not self.template[k]}
        if words & {"namespace", "class", "struct", "union", "enum"}:
            return "decl"
        if self.kind(i - 1) == "string":  # extern "C" {
            return "decl"
        closes = [k for k in statement if self.tokens[k].text == ")"]
        last_close = closes[-1] if closes else statement_start
        if any(self.tokens[k].text == "->" for k in range(last_close + 1, i)):
            return "code"  # a trailing return type
        return "init"

    def _paren_kind(self, i, outer, parens):
        scope, statement_start, _ = outer
        if parens and parens[-1][0] in ("decl", "macro", "special", "lambda"):
            return parens[-1][0]  # what is inside a parameter list is not mutated either
        prev, prev_kind = self.text_at(i - 1), self.kind(i - 1)
        if self.text_at(i - 2) == "operator" or prev == "operator":
            return "decl"
        if prev == "]":
            return "lambda"
        if prev in CONTROL:
            return "control"
        if prev in SPECIAL_CALLS:
            return "special"
        if prev_kind == "ident" and is_macro_name(prev):
            return "macro"
        callee = prev_kind == "ident" and prev not in KEYWORDS
        callee = callee or (prev == ">" and (i - 1) in self.template_open)
        if not callee:
            return "other"
        # A name followed by ( outside function bodies declares a function (or initialises a
        # base or member in a constructor): its parentheses hold declarations. After an `=`
        # (`const QString kName = QStringLiteral("...");`) it is a call all the same.
        initialiser = any(self.tokens[k].text == "=" for k in range(statement_start + 1, i))
        return "call" if scope != "decl" or parens or initialiser else "decl"

    def _skip_doubtful_statements(self):
        """Skips logging and static_assert statements, case labels and attributes."""
        statement = []
        logging_lines = set()
        for i, t in enumerate(self.tokens):
            statement.append(i)
            if t.text in (";", "{", "}") and t.kind == "punct":
                self._skip_statement_if_doubtful(statement, logging_lines)
                statement = []
        self._skip_statement_if_doubtful(statement, logging_lines)
        for i, t in enumerate(self.tokens):
            if t.line in logging_lines:
                self.skip[i] = True
            if self.paren[i] in ("macro", "special", "decl"):
                self.skip[i] = True
        self._skip_case_labels_and_attributes()

    def _skip_statement_if_doubtful(self, statement, logging_lines):
        words = {self.tokens[k].text for k in statement}
        if words & LOGGING or "static_assert" in words:
            for k in statement:
                self.skip[k] = True
                if words & LOGGING:
                    logging_lines.update(range(self.tokens[k].line, self.tokens[k].end_line + 1))

    def _skip_case_labels_and_attributes(self):
        i = 0
        while i < len(self.tokens):
            t = self.tokens[i]
            if t.text == "case":
                j = i
                while j < len(self.tokens) and self.tokens[j].text != ":":
                    self.skip[j] = True
                    j += 1
                i = j
            elif t.text == "[" and self.text_at(i + 1) == "[" and self.match[i] is not None:
                for k in range(i, self.match[i] + 1):
                    self.skip[k] = True
                i = self.match[i]
            i += 1

    def mutable(self, i):
        """Whether token i may carry a fault at all."""
        return not self.skip[i] and not self.template[i]


# ---------------------------------------------------------------------------------------------
# Mutants


@dataclasses.dataclass
class Mutant:
    file: str  # relative to the repository
    line: int
    column: int  # 1-based, of the first replaced character
    start: int  # offsets of the replaced text in the file's text
    end: int
    replacement: str
    operator: str
    original_line: str = ""
    mutated_line: str = ""

    @property
    def key(self):
        return f"{self.file}:{self.line}:{self.column}:{self.operator}:{self.replacement}"

    def apply(self, text):
        return text[: self.start] + self.replacement + text[self.end :]


RELATIONAL_FLIPS = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
INTEGER_RE = re.compile(r"(0[xX][0-9a-fA-F']+|0[bB][01']+|0[0-7']*|[1-9][0-9']*)([uUlLzZ]*)")


def relational_sites(a):
    for i, t in enumerate(a.tokens):
        if t.kind == "punct" and t.text in RELATIONAL_FLIPS and a.mutable(i):
            if a.text_at(i - 1) != "operator" and a.paren[i] != "lambda":
                yield i, i, RELATIONAL_FLIPS[t.text]


def logical_sites(a):
    for i, t in enumerate(a.tokens):
        if t.text not in ("&&", "||") or not a.mutable(i):
            continue
        if (a.scope[i] == "decl" and a.paren[i] is None) or a.paren[i] == "lambda":
            continue
        if t.text == "&&" and _looks_like_rvalue_reference(a, i):
            continue
        yield i, i, "||" if t.text == "&&" else "&&"


def _looks_like_rvalue_reference(a, i):
    prev, after = a.text_at(i - 1), a.text_at(i + 1)
    return (prev in TYPE_WORDS or (i - 1) in a.template_open or prev in ("(", ",")
            or after in (")", ",", "...", "=", ">"))


def literal_sites(a):
    for i, t in enumerate(a.tokens):
        m = INTEGER_RE.fullmatch(t.text) if t.kind == "number" else None
        if not m or not a.mutable(i) or _is_pure_specifier(a, i):
            continue
        digits, suffix = m.group(1).replace("'", ""), m.group(2)
        value, base = _integer_value(digits)
        for changed in (value + 1, value - 1):
            if changed >= 0:
                yield i, i, _format_integer(changed, base, digits) + suffix


def _is_pure_specifier(a, i):
    # `virtual void f() = 0;`
    return (a.tokens[i].text == "0" and a.text_at(i - 1) == "=" and a.text_at(i + 1) == ";"
            and a.text_at(i - 2) in (")", "const", "override", "final", "noexcept"))


def integer_value(literal):
    m = INTEGER_RE.fullmatch(literal)
    return _integer_value(m.group(1).replace("'", ""))[0] if m else None


def _integer_value(digits):
    lower = digits.lower()
    if lower.startswith("0x"):
        return int(lower, 16), 16
    if lower.startswith("0b"):
        return int(lower[2:], 2), 2
    if len(lower) > 1 and lower.startswith("0"):
        return int(lower, 8), 8
    return int(lower), 10


def _format_integer(value, base, original):
    if base == 16:
        text = format(value, "X" if any(c in "ABCDEF" for c in original) else "x")
        return original[:2] + text
    if base == 2:
        return original[:2] + format(value, "b")
    if base == 8:
        return "0" + format(value, "o")
    return str(value)


def bool_sites(a):
    for i, t in enumerate(a.tokens):
        if t.kind == "ident" and t.text in ("true", "false") and a.mutable(i):
            yield i, i, "false" if t.text == "true" else "true"


def string_sites(a):
    for i, t in enumerate(a.tokens):
        if t.kind != "string" or not a.mutable(i) or t.line != t.end_line:
            continue
        if a.text_at(i - 1) in ("extern", "operator", "asm"):
            continue
        emptied = _emptied_string(t.text)
        if emptied != t.text:
            yield i, i, emptied


def _emptied_string(literal):
    quote = literal.index('"')
    prefix = literal[:quote]
    if prefix.endswith("R"):
        delimiter = literal[quote + 1 : literal.index("(", quote)]
        return f'{prefix}"{delimiter}(){delimiter}"'
    return prefix + '""'


def drop_call_sites(a):
    for i in a.first_on_line.values():
        end = _call_statement_end(a, i)
        if end is not None:
            yield i, end, "{}"


def _call_statement_end(a, i):
    """The index of the ';' of a call statement that fills the line starting at token i."""
    t = a.tokens[i]
    if a.scope[i] != "code" or a.paren[i] is not None or t.kind != "ident" or not a.mutable(i):
        return None
    if t.text in KEYWORDS or is_macro_name(t.text) or not _starts_statement(a, i):
        return None
    j, names = i, []
    while a.kind(j) == "ident" and a.text_at(j) not in KEYWORDS:
        names.append(a.text_at(j))
        if a.text_at(j + 1) in ("::", ".", "->"):
            j += 2
        elif a.text_at(j + 1) == "(" and a.match[j + 1] is not None:
            j = a.match[j + 1] + 1
            if a.text_at(j) in (".", "->"):  # a chain: a.b().c();
                j += 1
                continue
            break
        else:
            return None
    if a.text_at(j) != ";" or a.text_at(j - 1) != ")" or a.tokens[j].line != t.line:
        return None
    if a.first_on_line.get(t.line) != i or any(a.skip[k] for k in range(i, j + 1)):
        return None
    # `TFoo(x);` may declare x rather than call anything.
    if len(names) == 1 and re.match(r"[TQ][A-Z]", names[0]):
        return None
    following = a.tokens[j + 1] if j + 1 < len(a.tokens) else None
    if following is not None and following.line == t.line:
        return None  # another statement on the same line
    return j


def _starts_statement(a, i):
    prev = a.text_at(i - 1)
    if prev in (";", "{", "}", "else", "do"):
        return True
    if prev == ")":
        open_index = a.match[i - 1]
        return open_index is not None and a.text_at(open_index - 1) in ("if", "while", "for")
    if prev == ":":
        # A case or access label, not the middle of a ?: or a constructor's initialisers.
        return a.text_at(i - 2) in ("default", "public", "private", "protected") or any(
            a.text_at(k) == "case" for k in range(max(0, i - 12), i - 1))
    return False


def swap_sites(a):
    for i, t in enumerate(a.tokens):
        if t.text != "(" or t.kind != "punct" or a.match[i] is None:
            continue
        if a.scope[i] == "decl" or a.group_kind.get(i) != "call" or not a.mutable(i):
            continue
        if _callee(a, i) in SYMMETRIC_CALLS:
            continue
        arguments = _arguments(a, i)
        for first, second in zip(arguments, arguments[1:]):
            if len(first) == 1 and len(second) == 1 and _swappable(a, first[0], second[0]):
                x, y = first[0], second[0]
                between = a.text[a.tokens[x].end : a.tokens[y].start]
                yield x, y, a.tokens[y].text + between + a.tokens[x].text


def _callee(a, open_index):
    j = open_index - 1
    if j in a.template_open:
        j = a.template_open[j] - 1
    return a.text_at(j)


def _arguments(a, open_index):
    arguments, current = [], []
    j = open_index + 1
    while j < a.match[open_index]:
        text = a.text_at(j)
        if text == "," and a.kind(j) == "punct":
            arguments.append(current)
            current = []
        else:
            current.append(j)
        if text in ("(", "[", "{") and a.match[j] is not None:
            current.extend(range(j + 1, a.match[j] + 1))
            j = a.match[j]
        elif j in a.template_close:
            current.extend(range(j + 1, a.template_close[j] + 1))
            j = a.template_close[j]
        j += 1
    arguments.append(current)
    return arguments


def _swappable(a, x, y):
    tx, ty = a.tokens[x], a.tokens[y]
    if not (a.mutable(x) and a.mutable(y)) or tx.text == ty.text or tx.kind != ty.kind:
        return False
    if tx.kind == "number":
        x_value, y_value = integer_value(tx.text), integer_value(ty.text)
        return None not in (x_value, y_value) and x_value != y_value
    if tx.kind == "ident":
        if tx.text in KEYWORDS or ty.text in KEYWORDS:
            return False
        x_types, y_types = a.declared_types.get(tx.text), a.declared_types.get(ty.text)
        if x_types or y_types:
            # Declared in this file or its header: the same single type on both sides.
            return x_types is not None and x_types == y_types and len(x_types) == 1
        return _name_kind(tx.text) == _name_kind(ty.text)
    return False


def _name_kind(name):
    if name.endswith("_"):
        return "member"
    if re.fullmatch(r"k[A-Z]\w*", name):
        return "constant"
    if is_macro_name(name):
        return "macro"
    enum_style = re.match(r"([a-z]{2,3})[A-Z]", name)  # clBlack, fsBold, akLeft: by prefix
    if enum_style:
        return "enum " + enum_style.group(1)
    return "capitalised" if name[0].isupper() else "lower-case"


OPERATORS = {
    "relational": relational_sites,
    "logical": logical_sites,
    "literal": literal_sites,
    "bool": bool_sites,
    "drop-call": drop_call_sites,
    "swap-args": swap_sites,
    "string": string_sites,
}


def mutants_of(path, text):
    """Every mutant of one file, in file order."""
    header = (ROOT / path).with_suffix(".h")
    has_header = path.endswith(".cpp") and header.is_file()
    analysis = Analysis(text, read_text(header) if has_header else "")
    lines = text.split("\n")
    found = {}
    for name, finder in OPERATORS.items():
        for first, last, replacement in finder(analysis):
            start, end = analysis.tokens[first].start, analysis.tokens[last].end
            first_token = analysis.tokens[first]
            mutant = _make_mutant(path, text, lines, start, end, replacement, name, first_token)
            if mutant is not None:
                found.setdefault(mutant.key, mutant)
    return sorted(found.values(), key=lambda m: (m.line, m.column, m.operator))


def _make_mutant(path, text, lines, start, end, replacement, name, first):
    line_start = text.rfind("\n", 0, start) + 1
    original = lines[first.line - 1]
    mutated = original[: start - line_start] + replacement + original[end - line_start :]
    if mutated == original or "\n" in text[start:end]:
        return None  # a fault that changes nothing, or one that spans lines, is no mutant
    return Mutant(path, first.line, start - line_start + 1, start, end, replacement, name,
                  original, mutated)


# ---------------------------------------------------------------------------------------------
# Choosing files and mutants


def git(*args):
    done = subprocess.run(["git", *args], cwd=ROOT, check=True, capture_output=True, text=True)
    return done.stdout


def source_files(args):
    """The repository-relative paths of the files to mutate, from the command line."""
    if args.since:
        changed = git("diff", "--name-only", "--diff-filter=AMR", args.since, "--", "src/").split()
        return sorted(p for p in changed if p.endswith((".cpp", ".h")) and (ROOT / p).is_file())
    suffixes = (".cpp", ".h") if args.headers else (".cpp",)
    files = []
    for given in args.paths:
        path = Path(given).resolve()
        if path.is_dir():
            files += [p for p in sorted(path.rglob("*")) if p.suffix in suffixes and p.is_file()]
        elif path.is_file():
            files.append(path)
        else:
            sys.exit(f"mutate.py: no such file or folder: {given}")
    relative = []
    for path in files:
        try:
            rel = path.relative_to(ROOT / "src")
        except ValueError:
            sys.exit(f"mutate.py: {given_name(path)} is not under src/: "
                     "only product code is mutated")
        relative.append(str(Path("src") / rel))
    return sorted(dict.fromkeys(relative))


def given_name(path):
    try:
        return str(path.relative_to(ROOT))
    except ValueError:
        return str(path)


def choose_mutants(files, args):
    chosen = []
    only = _parse_only(args.only)
    for path in files:
        mutants = mutants_of(path, read_text(path))
        if args.operators:
            mutants = [m for m in mutants if m.operator in args.operators]
        if only is not None:
            mutants = [m for m in mutants if (m.file, m.line) in only]
        elif args.sample is not None and len(mutants) > args.sample:
            # Seeded by file as well, so a file's sample does not depend on the others chosen.
            rng = random.Random(f"{args.seed}:{path}")
            mutants = sorted(rng.sample(mutants, args.sample), key=lambda m: (m.line, m.column))
        chosen += mutants
    return chosen


def _parse_only(only):
    if not only:
        return None
    sites = set()
    for item in only:
        name, _, line = item.rpartition(":")
        if not name or not line.isdigit():
            sys.exit(f"mutate.py: --only wants file:line, not {item}")
        sites.add((given_name(Path(name).resolve()), int(line)))
    return sites


def read_text(path):
    return (ROOT / path).read_bytes().decode("utf-8", "surrogateescape")


def encode(text):
    return text.encode("utf-8", "surrogateescape")


# ---------------------------------------------------------------------------------------------
# Building and testing


def labels_for(path, override):
    if override:
        return override
    for folder, labels in DEFAULT_LABELS.items():
        if path.startswith(folder + "/"):
            return labels
    return FALLBACK_LABELS


def label_regex(labels):
    return "^(" + "|".join(re.escape(label) for label in labels) + ")$"


def kill_group(process):
    """Ends a command and everything it started (they share its process group)."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass
        time.sleep(0.2)  # let the group's other members go after the leader


def run_logged(command, log_name, limit=None):
    """Runs a command in its own process group with its output in a log file. Returns its exit
    code, or None when it ran past limit seconds and was killed."""
    LOG_DIR.mkdir(parents=True, exist_ok=True)
    with open(LOG_DIR / log_name, "wb") as log:
        process = subprocess.Popen(command, cwd=ROOT, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True)
        code = None
        try:
            code = process.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            code = None
        finally:
            # Also on Ctrl+C: the group does not get the terminal's signal, so end it here.
            kill_group(process)
    return code


def configure():
    launcher = "ccache" if shutil.which("ccache") else ""
    code = run_logged(["cmake", "--preset", PRESET, f"-DCMAKE_CXX_COMPILER_LAUNCHER={launcher}"],
                      "configure.log")
    if code != 0:
        sys.exit(f"mutate.py: configuring the {PRESET} preset failed, "
                 f"see {LOG_DIR / 'configure.log'}")
    if not launcher:
        print("note: ccache is not on PATH (apt-get install ccache): every restore recompiles")


def build(log_name, target=None):
    command = ["cmake", "--build", "--preset", PRESET]
    if target:
        command += ["--target", target]
    return run_logged(command, log_name) == 0


def run_tests(labels, jobs, limit, log_name):
    """Runs the tests with these labels: ("passed" | "failed" | "timeout", first failing test)."""
    command = ["ctest", "--test-dir", str(BUILD_DIR), "-L", label_regex(labels), "-j", str(jobs),
               "--stop-on-failure", "--no-tests=error"]
    code = run_logged(command, log_name, limit)
    if code is None:
        return "timeout", None
    if code == 0:
        return "passed", None
    failed, status = first_failure((LOG_DIR / log_name).read_text(errors="replace"))
    return ("timeout" if status == "Timeout" else "failed"), failed


def first_failure(output):
    # "  3/489 Test  #12: unit.Suite.Name ......***Failed  0.05 sec"; a parameterised test's name
    # goes on with "  # GetParam() = ..." before the dots.
    m = re.search(r"Test\s+#\d+:\s+(\S+).*?\*\*\*(\w+)", output)
    if m:
        return m.group(1), m.group(2)
    m = re.search(r"^\s*\d+\s+-\s+(\S+)", output, re.M)  # "The following tests FAILED:" list
    return (m.group(1) if m else None), None


def object_file(path):
    """The object file that compiles one source, as a build target of the mutate tree."""
    commands = json.loads((BUILD_DIR / "compile_commands.json").read_text())
    for entry in commands:
        if Path(entry["file"]).resolve() == (ROOT / path).resolve():
            m = re.search(r"\s-o\s+(\S+)", entry["command"])
            if m:
                return m.group(1)
    return None


# ---------------------------------------------------------------------------------------------
# Planting a mutant and always taking it out again


@contextlib.contextmanager
def signals_blocked():
    blocked = {signal.SIGINT, signal.SIGTERM, signal.SIGHUP}
    old = signal.pthread_sigmask(signal.SIG_BLOCK, blocked)
    try:
        yield
    finally:
        signal.pthread_sigmask(signal.SIG_SETMASK, old)


@contextlib.contextmanager
def planted(mutant, original):
    """Writes the mutated file for the duration of the block and then the original bytes.
    A copy of the original waits in the build tree meanwhile, so that even a killed run is
    undone by the next one."""
    path = ROOT / mutant.file
    mutated = encode(mutant.apply(original.decode("utf-8", "surrogateescape")))
    with signals_blocked():
        BACKUP_FILE.write_text(json.dumps({"file": mutant.file,
                                           "original": base64.b64encode(original).decode(),
                                           "mutated": base64.b64encode(mutated).decode()}))
        path.write_bytes(mutated)
    try:
        yield
    finally:
        with signals_blocked():
            restore(path, original, mutated)
            BACKUP_FILE.unlink(missing_ok=True)


def restore(path, original, mutated):
    current = path.read_bytes()
    if current == mutated:
        # New bytes, new mtime: ninja rebuilds the object, from ccache's copy where there is one.
        path.write_bytes(original)
    elif current != original:
        # Someone edited the file meanwhile; their edit wins, and the original stays in the backup.
        raise SystemExit(f"mutate.py: {path} changed while a mutant was in it; left as it is now, "
                         f"the original is in {BACKUP_FILE}")


def recover_leftover():
    """Puts back a file that a killed run left mutated."""
    if not BACKUP_FILE.exists():
        return
    record = json.loads(BACKUP_FILE.read_text())
    path = ROOT / record["file"]
    original = base64.b64decode(record["original"])
    mutated = base64.b64decode(record["mutated"])
    if path.read_bytes() == mutated:
        path.write_bytes(original)
        print(f"note: put back {record['file']}, left mutated by an earlier run")
    elif path.read_bytes() != original:
        sys.exit(f"mutate.py: {record['file']} differs from both the original and the mutant an "
                 f"earlier run left; look at it, then remove {BACKUP_FILE}")
    BACKUP_FILE.unlink()


def raise_interrupt(signum, frame):
    raise KeyboardInterrupt(f"signal {signum}")


def lock_tree():
    """One run at a time per build tree: two would plant faults into each other's builds.
    Returns the open lock file (held until it is closed), or None when another run has it."""
    BUILD_DIR.mkdir(parents=True, exist_ok=True)
    lock = open(LOCK_FILE, "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        lock.close()
        return None
    return lock


# ---------------------------------------------------------------------------------------------
# The run


def record_of(mutant, outcome, failed, seconds, build_seconds, test_seconds):
    return {"id": mutant.key, "file": mutant.file, "line": mutant.line, "column": mutant.column,
            "operator": mutant.operator, "original": mutant.original_line,
            "mutated": mutant.mutated_line, "outcome": outcome, "failed_test": failed,
            "seconds": round(seconds, 1), "build_seconds": round(build_seconds, 1),
            "test_seconds": round(test_seconds, 1)}


def try_mutant(mutant, index, args, originals):
    """Builds and tests one mutant; returns its report record."""
    original = originals[mutant.file]
    if (ROOT / mutant.file).read_bytes() != original:
        sys.exit(f"mutate.py: {mutant.file} changed during the run; stopping")
    start = time.monotonic()
    test_seconds, failed = 0.0, None
    with planted(mutant, original):
        target = object_file(mutant.file) if args.compile_only else None
        if args.compile_only and mutant.file.endswith(".h"):
            target = None  # a header is compiled by whatever includes it: build everything
        built = build(f"mutant-{index}-build.log", target)
        build_seconds = time.monotonic() - start
        if not built:
            outcome = "build-failed"
        elif args.compile_only:
            outcome = "built"
        else:
            labels = labels_for(mutant.file, args.labels)
            result, failed = run_tests(labels, args.jobs, args.timeout, f"mutant-{index}-test.log")
            outcome = {"passed": "survived", "failed": "killed"}.get(result, result)
            test_seconds = time.monotonic() - start - build_seconds
    return record_of(mutant, outcome, failed, time.monotonic() - start, build_seconds, test_seconds)


SHOWN_OUTCOME = {"build-failed": "did not build", "timeout": "timeout (killed)"}


def print_progress(index, total, record, resumed=False):
    outcome = SHOWN_OUTCOME.get(record["outcome"], record["outcome"])
    if record["failed_test"]:
        outcome += f" by {record['failed_test']}"
    note = "  (from the report)" if resumed else ""
    width = len(str(total))
    site = f"{record['file']}:{record['line']}"
    print(f"[{index:>{width}}/{total}] {site}  {record['operator']:<10}  {outcome}  "
          f"{record['seconds']:.1f} s{note}", flush=True)


def write_report(path, records, args):
    if not path:
        return
    data = {"preset": PRESET, "seed": args.seed, "labels": args.labels, "mutants": records}
    temporary = Path(str(path) + ".tmp")
    temporary.write_text(json.dumps(data, indent=1) + "\n")
    temporary.replace(path)  # whole or not at all, also when the run is interrupted


def baseline(mutants, args):
    """Builds the unmutated tree and runs every chosen label once: it must be green."""
    print("baseline: configuring and building build/mutate ...", flush=True)
    configure()
    start = time.monotonic()
    if not build("baseline-build.log"):
        sys.exit("mutate.py: the unmutated tree does not build, "
                 f"see {LOG_DIR / 'baseline-build.log'}")
    print(f"baseline: built in {time.monotonic() - start:.0f} s", flush=True)
    if args.compile_only:
        return
    labels = sorted({label for m in mutants for label in labels_for(m.file, args.labels)})
    start = time.monotonic()
    outcome, failed = run_tests(labels, args.jobs, None, "baseline-test.log")
    seconds = time.monotonic() - start
    if outcome != "passed":
        sys.exit(f"mutate.py: the baseline is not green ({failed or 'see the log'} failed with "
                 f"labels {', '.join(labels)}); fix that first. "
                 f"Log: {LOG_DIR / 'baseline-test.log'}")
    print(f"baseline: labels {', '.join(labels)} pass in {seconds:.0f} s", flush=True)
    if args.timeout is None:
        # Room for a slow run on a busy machine, but a hung mutant does not hold the run for long.
        args.timeout = max(300, round(3 * seconds))
    print(f"each mutant's tests are stopped after {args.timeout} s", flush=True)


def run_all(mutants, args):
    previous = load_report(args.resume, args.compile_only) if args.resume else {}
    report_path = args.report or args.resume
    originals = {m.file: (ROOT / m.file).read_bytes() for m in mutants}
    pending = [m for m in mutants if m.key not in previous]
    if pending:
        baseline(pending, args)
    records = []
    for index, mutant in enumerate(mutants, 1):
        if mutant.key in previous:
            records.append(previous[mutant.key])
            print_progress(index, len(mutants), records[-1], resumed=True)
            continue
        records.append(try_mutant(mutant, index, args, originals))
        print_progress(index, len(mutants), records[-1])
        write_report(report_path, records, args)
    write_report(report_path, records, args)
    if pending:
        # The tree was last built with a mutant in it; leave it as the sources are.
        print("rebuilding build/mutate from the restored sources ...", flush=True)
        build("final-build.log")
    return records


def load_report(path, compile_only):
    try:
        data = json.loads(Path(path).read_text())
    except FileNotFoundError:
        return {}
    # A compile-only run's "built" says nothing about the tests, and the other way round.
    wanted = {"built", "build-failed"}
    if not compile_only:
        wanted = {"killed", "survived", "timeout", "build-failed"}
    return {record["id"]: record for record in data["mutants"] if record["outcome"] in wanted}


# ---------------------------------------------------------------------------------------------
# Output


def print_list(mutants):
    width = len(str(len(mutants)))
    for index, m in enumerate(mutants, 1):
        print(f"[{index:>{width}}] {m.file}:{m.line}:{m.column}  {m.operator}")
        print(f"{'':>{width + 3}}- {m.original_line.strip()}")
        print(f"{'':>{width + 3}}+ {m.mutated_line.strip()}")
    counts = {}
    for m in mutants:
        counts[m.operator] = counts.get(m.operator, 0) + 1
    summary = ", ".join(f"{name} {count}" for name, count in sorted(counts.items()))
    files = len({m.file for m in mutants})
    print(f"{plural(len(mutants), 'mutant')} in {plural(files, 'file')} ({summary or 'none'})")


def plural(count, word):
    return f"{count} {word}" + ("" if count == 1 else "s")


def print_summary(records):
    survivors = [r for r in records if r["outcome"] == "survived"]
    if survivors:
        print(f"\n{plural(len(survivors), 'mutant')} survived: no test failed with these changes\n")
    for r in survivors:
        print(f"{r['file']}:{r['line']}  {r['operator']}")
        print(f"--- a/{r['file']}\n+++ b/{r['file']}\n@@ -{r['line']} +{r['line']} @@")
        print(f"-{r['original']}\n+{r['mutated']}\n")
    print("score per folder: killed / (killed + survived), a timeout counting as killed")
    folders = sorted({str(Path(r["file"]).parent) for r in records})
    for folder in folders:
        in_folder = [r for r in records if str(Path(r["file"]).parent) == folder]
        print("  " + score_line(folder, in_folder))
    if len(folders) > 1:
        print("  " + score_line("all", records))
    timed = [r["seconds"] for r in records if r["outcome"] != "build-failed"]
    if timed:
        print(f"time per mutant that built: {sum(timed) / len(timed):.1f} s on average "
              f"(build {average(records, 'build_seconds'):.1f} s, "
              f"tests {average(records, 'test_seconds'):.1f} s)")


def average(records, field):
    values = [r[field] for r in records if r["outcome"] != "build-failed"]
    return sum(values) / len(values) if values else 0.0


def score_line(name, records):
    count = {o: sum(r["outcome"] == o for r in records)
             for o in ("killed", "timeout", "survived", "build-failed", "built")}
    if count["built"]:
        return f"{name}: {count['built']} built, {count['build-failed']} did not build"
    caught = count["killed"] + count["timeout"]
    judged = caught + count["survived"]
    score = f"{100 * caught / judged:.0f}%" if judged else "n/a"
    return (f"{name}: {caught} / {judged} = {score}  (killed {count['killed']}, "
            f"timeouts {count['timeout']}, survived {count['survived']}; "
            f"did not build {count['build-failed']})")


# ---------------------------------------------------------------------------------------------


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        description="Plant one fault at a time into sources under src/, rebuild build/mutate, run "
                    "the tests that cover them, and report the faults that no test caught.")
    parser.add_argument("paths", nargs="*", help="source files, or folders (their .cpp files)")
    parser.add_argument("--since", metavar="REV",
                        help="the .cpp/.h files under src/ changed since REV")
    parser.add_argument("--headers", action="store_true", help="also the .h files of given folders")
    parser.add_argument("--only", action="append", metavar="FILE:LINE",
                        help="only the mutants of this line (repeatable); no sampling")
    parser.add_argument("--operators", type=lambda s: s.split(","), metavar="NAMES",
                        help="comma-separated subset of: " + ", ".join(OPERATORS))
    parser.add_argument("--sample", type=int, metavar="N", help="at most N random mutants per file")
    parser.add_argument("--seed", default="4410", help="seed of --sample (default 4410)")
    parser.add_argument("--list", action="store_true", help="print the mutants, build nothing")
    parser.add_argument("--compile-only", action="store_true",
                        help="only compile each mutant (its object file), run no tests")
    parser.add_argument("--labels", type=lambda s: s.split(","), metavar="L1,L2",
                        help="ctest labels to run for every file (default by folder)")
    parser.add_argument("--jobs", type=int, default=2, help="ctest -j (default 2)")
    parser.add_argument("--timeout", type=int, metavar="SECONDS",
                        help="limit of one mutant's ctest run (default 3 x baseline, at least 300)")
    parser.add_argument("--report", metavar="FILE", help="also write a JSON report")
    parser.add_argument("--resume", metavar="FILE", help="skip the mutants already in this report")
    args = parser.parse_args(argv)
    if args.operators and set(args.operators) - set(OPERATORS):
        parser.error(f"unknown operator: {', '.join(set(args.operators) - set(OPERATORS))}")
    if args.only:
        args.paths = args.paths + [item.rpartition(":")[0] for item in args.only]
    if not args.paths and not args.since:
        parser.error("name files or folders under src/, or --since REV")
    return args


def main(argv):
    args = parse_arguments(argv)
    lock = lock_tree()
    if lock is None and not args.list:
        sys.exit("mutate.py: another run is using build/mutate")
    if lock is not None:
        recover_leftover()  # before reading the sources, which it may put back
    elif BACKUP_FILE.exists():
        print("note: another run has a mutant planted; its file is listed as it is now",
              file=sys.stderr)
    mutants = choose_mutants(source_files(args), args)
    if args.list:
        print_list(mutants)
        return 0
    if not mutants:
        print("no mutants in these files")
        return 0
    # Also where the shell started us with Ctrl+C ignored (a background job), so that a signal
    # sent to stop the run always goes through the code that puts the sources back. A hang-up
    # that nohup asked to ignore stays ignored.
    signal.signal(signal.SIGINT, raise_interrupt)
    signal.signal(signal.SIGTERM, raise_interrupt)
    if signal.getsignal(signal.SIGHUP) is not signal.SIG_IGN:
        signal.signal(signal.SIGHUP, raise_interrupt)
    try:
        records = run_all(mutants, args)
    except KeyboardInterrupt:
        print("\ninterrupted: the sources are as they were", file=sys.stderr)
        return 130
    print_summary(records)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
