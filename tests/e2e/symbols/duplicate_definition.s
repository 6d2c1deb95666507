proc Twice()
end
proc Main()
  Twice()
end
proc TWICE()
end
// A procedure defined a second time is a duplicate at the second name.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace --implicit-check-not=Note --implicit-check-not=Warning --implicit-check-not=Error --implicit-check-not=Writing
// RUN: not test -e prog.mac
// CHECK:Compiling.....
// CHECK-NEXT:Error   2327  (6,6)      duplicate identifier 'TWICE'
