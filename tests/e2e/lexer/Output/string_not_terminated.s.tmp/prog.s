integer a = 1

  string s[10] = "no end
integer b = 2
// A string literal that reaches the end of its line ends the run.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// CHECK:Compiling...
// CHECK-NEXT:Error   2330  (3,18)     String not terminated
// CHECK-EMPTY:
