$ Editing macros, version 2
$ aaa
$b
$
$	tabbed    text
// The first "$" line is kept as it is, the later ones compressed; only a
// blank or a tab after "$" is skipped.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Segments (size, offset):
// CHECK:  text block      54     25
// CHECK-NEXT:Text block: 54 bytes
// CHECK-NEXT:  line 1: "Editing macros, version 2"
// CHECK-NEXT:  line 2: "aaa"
// CHECK-NEXT:  line 3: "b"
// CHECK-NEXT:  line 4: ""
// CHECK-NEXT:  line 5: "tabbed    text"
// CHECK-NEXT:Key tables: only the empty unnamed table
