integer level
string name[20]

menu Edges()
  noescape
  x = -32768
  y = 65535
  width = 200
  history = 255
  "&Low" [level : -128], BegLine()
  "&High" [name : 127], EndLine()
end

menubar MainMenu()
  "&Edges", Edges
end

helpdef Placed
  title = "Placed"
  width = 60
  height = 2
  x = 5
  y = 7
  "abc"
  "de"
  "f"
end

helpdef Many
#include "lines.inc"
end

proc Main()
  QuickHelp(Placed)
  QuickHelp(Many)
end
// The options at the ends of their ranges compile without a message: a width
// of 200 draws no note, and the value fields' widths of -128 and 127 are kept
// as signed bytes (the menu's width stays 200, above 127 + 3 + 6). noescape
// clears 0x0010, x and y that are not 0 set neither 0x0040 nor 0x0080, and
// a history constant leaves no stub. A menu bar without options has flags
// 0x0030. A help definition keeps its own width, height, x and y, with flags
// 0; one of 256 lines has height 255.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: python3 -c "[print('  \"l%%d\"' %% i) for i in range(256)]" > lines.inc
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=MSG --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// MSG:Compiling........
// MSG-NEXT:Writing output to file '{{.*}}prog.mac'
// CHECK:Menu at 33: "Edges", 2 items, 52 bytes
// CHECK-NEXT:  marker 247, flags 0x0101 (history keys)
// CHECK-NEXT:  width 200, history 255, x 32768, y 65535
// CHECK-NEXT:  title ""
// CHECK-NEXT:  quick keys "lh"
// CHECK-NEXT:  item 1 "Low", quick key "l" at 1
// CHECK-NEXT:    flags 0x0E050000 (closeallbefore integer-value action)
// CHECK-NEXT:    value code 26, width -128
// CHECK:  item 2 "High", quick key "h" at 1
// CHECK-NEXT:    flags 0x06050000 (closeallbefore string-value action)
// CHECK-NEXT:    value code 29, width 127
// CHECK:Menu at 89: "MainMenu", 1 item, 35 bytes
// CHECK-NEXT:  marker 247, flags 0x0030 (escape menubar)
// CHECK-NEXT:  width 7, history 1, x 1, y 1
// CHECK:Help definition at 124: 3 lines, 39 bytes
// CHECK-NEXT:  flags 0x0000 ()
// CHECK-NEXT:  height 2, width 60, x 5, y 7
// CHECK-NEXT:  title "Placed"
// CHECK:Help definition at 163: 256 lines, 740 bytes
// CHECK-NEXT:  flags 0x00C0 (x-zero y-zero)
// CHECK-NEXT:  height 255, width 4, x 0, y 0
// CHECK-NEXT:  title ""
// CHECK-NEXT:  lines at 174
// CHECK-NEXT:  line 1: "l0"
// CHECK:  line 256: "l255"
