integer Count
proc Main()
  integer count
  count = 1
  Count = count
end
integer count
// A local may share a global's name; a second global of the same name, in
// any letter case, ends the run and leaves no macro file behind.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s && touch prog.mac
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace --implicit-check-not=Note --implicit-check-not=Warning --implicit-check-not=Error --implicit-check-not=Writing
// RUN: not test -e prog.mac
// CHECK:Compiling....
// CHECK-NEXT:Error   2327  (7,9)      duplicate identifier 'count'
