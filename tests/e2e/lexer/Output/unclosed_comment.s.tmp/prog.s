integer a = 1
integer b = a
    /* this comment is never closed, so it runs over the test lines below
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// The message stands where the input ended and names where the comment began.
// CHECK:Compiling...
// CHECK-NEXT:Error   2326  (10,1)     Unexpected end of file in comment started at (3,5)
