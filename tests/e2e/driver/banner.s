proc Helper()
end
proc Main()
  Helper()
end
// Without -q the run opens with the banner: the name and version, the
// notice and an empty line; then an empty line and the "File: " line, which
// "Compiling..." ends; a dot per procedure; the writer's line on a line of
// its own.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc prog.s | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:VXM Compiler V4.50 (bcc version)
// CHECK-NEXT:{{.+}}
// CHECK-EMPTY:
// CHECK-EMPTY:
// CHECK-NEXT:File: {{/.*}}/prog.s
// CHECK-NEXT:Compiling.....
// CHECK-NEXT:Writing output to file '{{/.*}}/prog.mac'
// CHECK-NOT:{{.}}
