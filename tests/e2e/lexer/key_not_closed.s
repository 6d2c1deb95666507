integer x
<F1
  x = 1
// A key literal that reaches the end of its line ends the run.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// CHECK:Compiling...
// CHECK-NEXT:Error   2331  (2,1)      Key not closed
// CHECK-EMPTY:
