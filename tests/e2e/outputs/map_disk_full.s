proc Main()
end
// The size limit and its signal are POSIX.
// REQUIRES: posix
// A map file that cannot be written completely ends the run and is removed,
// and an older one with it.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: echo old > prog.map
// RUN: %exit-is 2 %size-limit 60 %vxmc -q -m prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.map
// RUN: not test -e prog.mac
// CHECK:Compiling....
// CHECK-NEXT:Error   2308 {{.*}}Error writing file '{{.*}}/prog.map'
