$ just one line
// A single "$" line is the whole text block: its size equals the offset of
// the (empty) compressed part, and the key tables follow it directly.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// RUN: wc -c < prog.mac | FileCheck %s --check-prefix=SIZE
// CHECK:  text block      13     13
// CHECK-NEXT:Text block: 13 bytes
// CHECK-NEXT:  line 1: "just one line"
// CHECK-NEXT:Key tables: only the empty unnamed table
// SIZE:67
