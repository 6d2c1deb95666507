/* a comment at the start of the source that never ends

integer x
// The first token is read before "Compiling..." is printed, so the
// message comes first. It stands where the input ended.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace --implicit-check-not=Compiling
// CHECK:File: {{.*}}prog.s
// CHECK-NEXT:Error   2326  (11,1)     Unexpected end of file in comment started at (1,1)
