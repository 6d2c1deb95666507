integer g
constant A = 2
helpdef Foo
  "a line"
// The end of input inside a help definition is the missing `end`; the run
// ends there and leaves no macro file.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --check-prefix=MSG --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// MSG:Compiling....
// MSG-NEXT:Error   2326  (13,1)     Unexpected end-of-file
