#!/usr/bin/python3
"""Checks what Orca spoke, as its debug log records it, against a list of expectations, one a line:

    then <utterance>   the next utterance equal to it, after the one the line before found
    next <utterance>   the very utterance after the one the line before found
    once <text>        exactly one utterance of the whole log holds the text

An utterance is what Orca sent to speech, without the keys it echoes as they are pressed. Empty lines
and lines starting with # are skipped. Exits 1 with the first expectation not met and what was spoken
around it.
usage: orca_speech.py <orca debug log> <expectations>"""
import re
import sys

# Orca writes "SPEECH OUTPUT: '<text>'<voice>" for what it says and "SPEECH OUTPUT: '<key> <locks>'
# <voice>", a space before the voice, for a key it echoes.
SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*)'(\{.*\})?$")


def utterances(log):
    spoken = []
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = SPOKEN.search(line.rstrip("\n"))
            if match:
                spoken.append(match.group(1))
    return spoken


def around(spoken, at):
    start = max(0, at - 3)
    return "\n".join("  %s %s" % (">" if i == at else " ", spoken[i])
                     for i in range(start, min(len(spoken), at + 12)))


def main(log, expectations):
    spoken = utterances(log)
    at = -1
    for number, line in enumerate(open(expectations, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        kind, _, text = line.partition(" ")
        if kind == "once":
            holding = [said for said in spoken if text in said]
            if len(holding) != 1:
                print("FAIL: '%s' spoken %d times, not once: %s" % (text, len(holding), holding))
                return 1
            continue
        if kind == "next":
            found = at + 1 if at + 1 < len(spoken) and spoken[at + 1] == text else None
        elif kind == "then":
            found = next((i for i in range(at + 1, len(spoken)) if spoken[i] == text), None)
        else:
            print("%s:%d: unknown expectation '%s'" % (expectations, number, kind))
            return 2
        if found is None:
            print("FAIL: '%s' not spoken %s what follows; Orca said:\n%s" %
                  (text, "right after" if kind == "next" else "after", around(spoken, at + 1)))
            return 1
        at = found
    print("ok: %d utterances as expected" % len(spoken))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
