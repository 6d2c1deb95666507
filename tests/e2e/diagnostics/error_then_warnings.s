integer n = 12q
string s[3] = "abcdef"
proc Main()
  integer spare
  Warn(s, n)
end
// An error makes the exit code 2 even when warnings and notes follow it. The
// compilation goes on to the end, writes nothing and removes an older macro
// file of the same name; the map file of a run that reached its end stays.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: echo old > prog.mac
// RUN: %exit-is 2 %vxmc -q -m prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not test -e prog.mac
// RUN: test -e prog.map
// CHECK:Compiling...
// CHECK-NEXT:Error   2205  (1,13)     invalid number
// CHECK-NEXT:Warning 1105 {{ \([0-9]+,[0-9]+\) +}}String truncated
// CHECK-NEXT:.
// CHECK-NEXT:Note    0001  (4,11)     'spare' declared but never used
// CHECK-NOT:{{.}}
