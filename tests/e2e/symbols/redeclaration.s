forward proc Alpha()
forward integer proc Alpha()
integer x
proc Alpha()
end
proc Main()
  Alpha()
end
proc x()
end
// A definition of another kind or type than its earlier declaration is an
// error the run goes on from; a definition over a defined name is then also
// a duplicate, which ends it.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace --implicit-check-not=Note --implicit-check-not=Warning --implicit-check-not=Error
// RUN: not test -e prog.mac
// CHECK:Compiling...
// CHECK-NEXT:Error   2217  (2,22)     Error in redeclaration of 'Alpha'
// CHECK-NEXT:..
// CHECK-NEXT:Error   2217  (9,6)      Error in redeclaration of 'x'
// CHECK-NEXT:Error   2327  (9,6)      duplicate identifier 'x'
