proc Main()
end

// An error removes a macro file left by an earlier run; a clean run writes it.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: echo old > prog.mac
// RUN: %exit-is 2 %vxmc -q -dX=12q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// CHECK:Error   2205  (0,0)      invalid number
// CHECK-EMPTY:
// CHECK-NEXT:File: {{.*}}/prog.s
// RUN: %exit-is 0 %vxmc -q PROG
// RUN: test -s prog.mac
