// A unit without any construct is complete at once: the header and the bare
// publics head, 54 bytes.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=CON --match-full-lines --strict-whitespace
// RUN: wc -c < prog.mac | FileCheck %s --check-prefix=SIZE
// RUN: od -An -tx1 -v prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CON:File: {{.*}}/prog.s
// CON-NEXT:Compiling...
// CON-NEXT:Writing output to file '{{.*}}/prog.mac'
// CON-NOT:{{.}}
// SIZE:54
// CHECK: ff ff 54 61 76 72 69 51 30 00 ff ff ff ff ff ff
// CHECK-NEXT: ff ff ff ff ff ff ff ff ff ff 00 00 00 00 00 00
// CHECK-NEXT: 04 00 00 00 00 00 00 00 04 00 00 00 00 00 00 00
// CHECK-NEXT: 00 00 04 00 00 00
// CHECK-NOT:{{.}}
