integer first
integer While
// A reserved word where a name belongs, in any letter case.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace --implicit-check-not=Note --implicit-check-not=Warning --implicit-check-not=Error
// CHECK:Compiling...
// CHECK-NEXT:Error   2342  (2,9)      Reserved keyword 'While'
