string s[3] = "abcdef"
proc Main()
  Warn(s)
end
// One warning makes the exit code 1; the macro file is still written.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: echo old > prog.mac
// RUN: %exit-is 1 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not grep -q old prog.mac
// CHECK:Compiling...
// CHECK-NEXT:Warning 1105 {{ \([0-9]+,[0-9]+\) +}}String truncated
// CHECK-NEXT:.
// CHECK-NEXT:Writing output to file '{{.*}}/prog.mac'
// CHECK-NOT:{{.}}
