$ some text
// The size limit and its signal are POSIX.
// REQUIRES: posix
// A write that fails ends the run and leaves no output behind: neither the
// unfinished file nor an older one of its name. A file size limit of 60
// bytes makes the fixture.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s && echo old > prog.mac
// RUN: %exit-is 2 %size-limit 60 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: ls | FileCheck %s --check-prefix=LEFT --match-full-lines
// CHECK:Writing output to file '{{.*}}/prog.mac'
// CHECK-NEXT:Error   2308  (0,0)      Error writing file '{{.*}}/prog.mac'
// LEFT:prog.s
// LEFT-NOT:{{.}}
