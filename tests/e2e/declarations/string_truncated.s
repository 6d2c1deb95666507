string s[2] = "abc", t[]
// A long initial text is cut with a warning; a string with neither length
// nor value is an error.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Compiling...
// CHECK-NEXT:Warning 1105  (1,15)     String truncated
// CHECK-NEXT:Error   2211  (1,24)     constant expression expected
