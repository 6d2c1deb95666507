integer x = 12ab, y = 0x1F + 1Fh + 101b + 0FFH
// A number that uses only part of its text is an error; the compilation
// goes on.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace --implicit-check-not=Error
// CHECK:Compiling...
// CHECK-NEXT:Error   2205  (1,13)     invalid number
