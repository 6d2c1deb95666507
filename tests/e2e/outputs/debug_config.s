config
  TabWidth = 4
endconfig

integer hits

proc Main()
  integer k
  k = Query(TabWidth)
  hits = hits + k
end
// A configuration macro file carries the debugger block after its code as
// well; the configuration section itself has no line records.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q -v prog.s > /dev/null
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:File kind: 1 (configuration macro file or settings file)
// CHECK:Code: 20 bytes
// CHECK:Debugger information: {{[0-9]+}} bytes
// CHECK-NEXT:  Counts: procedures 1, local declarations 1, global declarations 1, line records 4, sources 1
// CHECK-NEXT:  Source 1: {{[0-9-]+ [0-9:]+}} "{{.*}}/prog.s"
// CHECK-NEXT:  Procedure 1 Main: source 1, code 4..19, 1 variables from 0, result type 0, kind 2
// CHECK-NEXT:  Variable 0 of Main: k, source 1, frame -4, type 18, size 0
// CHECK-NEXT:  Variable 1 global: hits, source 1, image 0, type 18, size 0
// CHECK-NEXT:  Line 7 of source 1 at 4 (0x4): in Main, instruction start
// CHECK-NEXT:  Line 9 of source 1 at 7 (0x7): in Main, instruction start
// CHECK-NEXT:  Line 10 of source 1 at 11 (0xb): in Main, instruction start
// CHECK-NEXT:  Line 11 of source 1 at 19 (0x13): in Main, instruction start
// CHECK-NOT:{{.}}
