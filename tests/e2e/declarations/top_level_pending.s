integer g
constant A = 2
helpdef Foo
// A construct whose compiler is not part of this build is a syntax error
// at its first token; the run ends there.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --check-prefix=MSG --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// MSG:Compiling...
// MSG-NEXT:Error   2333  (3,1)      syntax error
