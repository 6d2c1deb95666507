proc Main()
end

// An error removes a macro file left by an earlier run; a clean run writes it.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: echo old > prog.mac
// RUN: %exit-is 2 %vxmc -q -dX=12q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// CHECK:Error   2205  (0,0)      invalid number
// CHECK-EMPTY:
// CHECK-NEXT:File: {{.*}}/prog.s
// RUN: %exit-is 0 %vxmc -q PROG
// RUN: test -s prog.mac
//
// A source that opens but cannot be read fails on its first read, and the
// older macro file goes as after any failed compilation. A source that is not
// there at all names no output of this run: nothing is removed.
// RUN: ln -s /proc/self/mem unreadable.s && echo old > unreadable.mac
// RUN: %exit-is 2 %vxmc -q unreadable.s | FileCheck %s --check-prefix=READ --match-full-lines --strict-whitespace
// RUN: not test -e unreadable.mac
// READ:Error   2309  (0,0)      Error reading file '{{.*}}/unreadable.s'
// READ-NOT:{{.}}
// RUN: echo old > missing.mac
// RUN: %exit-is 2 %vxmc -q missing.s | FileCheck %s --check-prefix=MISSING --match-full-lines --strict-whitespace
// RUN: test -s missing.mac
// MISSING:Error   2305  (0,0)      Error opening file '{{.*}}/missing.s'
// Nor does an empty source name, or a run that ends before compiling: a
// file named ".mac" is no output of theirs.
// RUN: echo old > .mac
// RUN: %exit-is 2 %vxmc -q "" | FileCheck %s --check-prefix=EMPTY --match-full-lines --strict-whitespace
// RUN: %exit-is 2 %vxmc -q -z > /dev/null
// RUN: test -s .mac
// EMPTY:Error   2305  (0,0)      Error opening file '{{.*}}/.s'
