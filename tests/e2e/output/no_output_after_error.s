$ text
@
// After an error nothing is written, and an older output of the same name
// is removed.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: echo old > prog.mac
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// CHECK:Compiling...
// CHECK-NEXT:Error   2346  (2,1)      Invalid character '@' (0x40)
// CHECK-NOT:Writing
