proc Main()
end
// A map file that cannot be written completely ends the run and is removed;
// removing it removes only the link.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: ln -s /dev/full prog.map
// RUN: %exit-is 2 %vxmc -q -m prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.map
// RUN: not test -e prog.mac
// RUN: test -c /dev/full
// CHECK:Compiling....
// CHECK-NEXT:Error   2314 {{.*}}Disk full
