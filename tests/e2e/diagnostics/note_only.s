proc Main()
  integer spare
end
// A note alone leaves the exit code at 0 and the macro file is written.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: echo old > prog.mac
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not grep -q old prog.mac
// CHECK:Compiling....
// CHECK-NEXT:Note    0001  (2,11)     'spare' declared but never used
// CHECK-NEXT:Writing output to file '{{.*}}/prog.mac'
// CHECK-NOT:{{.}}
