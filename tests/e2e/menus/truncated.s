menu M()
  title = "tttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt"
  "&aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
  "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"
  "c", BegLine(), , "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh"
end
helpdef H
  "llllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllll"
end
proc Main()
  M()
  QuickHelp(H)
end
// A title, item text, item help text or help line over 255 characters draws
// "String truncated" at its string and is cut to 255; an item text is
// measured after its quick-key marker is removed, so the second item (256
// characters with the "&") keeps all its 255. The cut texts make the record
// 10 + 2 + 256 + 3 quick keys + 261 + 260 + 8 + 256 + 4 bytes long.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 1 %vxmc -q prog.s | FileCheck %s --check-prefix=MSG --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// MSG:Compiling....
// MSG-NEXT:Warning 1105  (2,11)     String truncated
// MSG-NEXT:Warning 1105  (4,3)      String truncated
// MSG-NEXT:Warning 1105  (5,21)     String truncated
// MSG-NEXT:Note    0004  (1,1)      Menu width may exceed screen width
// MSG-NEXT:.
// MSG-NEXT:Warning 1105  (8,3)      String truncated
// MSG-NEXT:.
// CHECK:Menu at 0: "M", 3 items, 1060 bytes
// CHECK-NEXT:  marker 247, flags 0x01D8 (item-help escape x-zero y-zero keys)
// CHECK-NEXT:  width 255, history 0, x 0, y 0
// CHECK-NEXT:  title {{"t{255}"}}
// CHECK-NEXT:  quick keys "a\x00\x00"
// CHECK-NEXT:  item 1 {{"a{255}"}}, quick key "a" at 1
// CHECK:  item 2 {{"b{255}"}}, no quick key
// CHECK:    help {{"h{255}"}}
// CHECK:  height 1, width 255, x 0, y 0
// CHECK:  line 1: {{"l{255}"}}
