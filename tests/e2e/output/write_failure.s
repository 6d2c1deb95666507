$ some text
// A write that finds no room ends the run and leaves no output behind. The
// output name is a link to the full device; removing the unfinished output
// removes only the link.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: ln -s /dev/full prog.mac
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// RUN: test -c /dev/full
// CHECK:Writing output to file '{{.*}}/prog.mac'
// CHECK-NEXT:Error   2314 {{.*}}Disk full
