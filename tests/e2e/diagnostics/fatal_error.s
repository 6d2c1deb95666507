proc Main()
  integer i
  i = "x"
end
// A fatal error ends the run at once: the older macro file and the
// unfinished map file are removed.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: echo old > prog.mac
// RUN: %exit-is 2 %vxmc -q -m prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// RUN: not test -e prog.map
// CHECK:Compiling....
// CHECK-NEXT:Error   2302  (3,5)      type mismatch error
// CHECK-NOT:{{.}}
