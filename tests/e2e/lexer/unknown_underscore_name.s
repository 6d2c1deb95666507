integer v = _ON_ + __O_N__ + _Non_Inclusive_
integer bad = _NO_SUCH_
// An underscore name that is no named constant is reported as written.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace --implicit-check-not=Error
// CHECK:Compiling...
// CHECK-NEXT:Error   2203  (2,15)     Unknown keyword '_NO_SUCH_'
