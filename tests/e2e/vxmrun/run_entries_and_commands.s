integer g = 0
string s[10] = "abc"
public proc Hello()
  WriteLine("hello ", g, " ", s)
end
proc Main()
  g = 5
  Hello()
  Write("no line end")
  Left(2)
  InsertText(s + "!", 2)
  WriteLine(-7:5, "|", 255:6:"0":16, "|", "ab":-4, "|")
end
// vxmrun enters Main or a public procedure by name, prints what Write and
// WriteLine write and shows every other command as a line of its own.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmrun prog.mac | FileCheck %s --check-prefix=MAIN --match-full-lines --strict-whitespace
// RUN: %vxmrun prog.mac hello | FileCheck %s --check-prefix=HELLO --match-full-lines --strict-whitespace
// MAIN:hello 5 abc
// MAIN-NEXT:no line end
// MAIN-NEXT:@ 1 Left()
// MAIN-NEXT:@ 1 Left()
// MAIN-NEXT:@ 745 InsertText("abc!", 2)
// MAIN-NEXT:   -7|0000ff|ab  |
// MAIN-EMPTY:
// HELLO:hello 0 abc
