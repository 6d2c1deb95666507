# Writes a source whose one construct is nested n levels deep:
#   nest.py FORM N > file.s
import sys

form, n = sys.argv[1], int(sys.argv[2])
head = "integer i\nstring s[10]\ninteger proc f(integer x)\n return(x)\nend\n"
bodies = {
    "parentheses": " i = " + "(" * n + "1" + ")" * n + "\n",
    "minus": " i = " + "- " * n + "1\n",
    "not": " i = " + "not " * n + "1\n",
    "calls": " i = " + "f(" * n + "1" + ")" * n + "\n",
    "strings": ' s = ' + "(" * n + '"a"' + ")" * n + "\n",
    "if": " if i\n" * n + " i = 1\n" + " endif\n" * n,
    "while": " while i\n" * n + " i = 1\n" + " endwhile\n" * n,
}
sys.stdout.write(head + "proc Main()\n" + bodies[form] + "end\n")
