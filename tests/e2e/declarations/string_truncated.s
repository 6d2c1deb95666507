string s[2] = "abc", t[]
string u[], v[] = "xy"
integer after
// A long initial text is cut with a warning; a string with neither length
// nor value is an error. Both are shown at the token that follows.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// CHECK:Compiling...
// CHECK-NEXT:Warning 1105  (1,20)     String truncated
// CHECK-NEXT:Error   2211  (2,1)      constant expression expected
// CHECK-NEXT:Error   2211  (2,11)     constant expression expected
