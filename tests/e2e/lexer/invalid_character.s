integer x = 1
integer y = x ? 2
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Compiling...
// CHECK-NEXT:Error   2346  (2,15)     Invalid character '?' (0x3f)
