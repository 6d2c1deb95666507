proc Main()
  integer i
  string s[]
end
// A local string needs a declared length; the run ends there.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// CHECK:Compiling....
// CHECK-NEXT:Error   2336  (3,12)     length required for local strings
