forward proc Later()
forward proc Unused()
proc Main()
  integer n
  Later()
  goto nowhere
  n = 1
  goto done
done:
end
// Names referred to but never given a place draw errors at the end of their
// scope (a label jumped to, a forward procedure called), in declaration
// order among the notes.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace --implicit-check-not=Note --implicit-check-not=Warning --implicit-check-not=Error
// RUN: not test -e prog.mac
// CHECK:Compiling....
// CHECK-NEXT:Note    0002  (4,11)     'n' is assigned a value but never used
// CHECK-NEXT:Error   2224  (6,8)      'nowhere' declared but not defined
// CHECK-NEXT:Error   2224  (1,14)     'Later' declared but not defined
// CHECK-NEXT:Note    0001  (2,14)     'Unused' declared but never used
