proc DoIt()
  BegFile()
end

forward menu Later()

<F2> BegLine()
<Ctrl F3> DoIt()

menu Bare()
  "&Open", BegLine()
  "Save &As", DoIt()
  "A&&B"
end

menu Later()
  title = "Later"
  nokeys
  "&Open", BegLine()
  "-", , divide
end

menubar MainMenu()
  "&File", Bare
  "&Later", Later(), , "help for later"
end

helpdef Help3
  "0123456789"
  "0123456789012345678901234567890123456789"
  "0123456789012345678901234"
end

datadef Data1
  "one"
  "two"
end

proc Main()
  integer n = sizeof(Bare)
  Later()
  n = n + 1
end
// Menus, a menu bar, a help and a data definition laid down as records. Bare
// has flags 0x01D0, the quick keys o (1) and a (6) and none for A&B, and the
// key texts F2 and Ctrl F3 beside its items, which widen it to 9 + 7 + 3.
// Later is called before its definition and shows no keys (nokeys). The bar's
// help text sets 0x0008; its width adds the items' shares; its items open the
// menus through stubs. The help definition of lines 10, 40 and 25 long has
// width 40, height 3, flags 0x00C0. Nothing in the code names the help and
// data definitions: the command line asks for them. sizeof(Bare) is 3.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s > /dev/null
// RUN: %vxmdump --helpdef 176 --datadef 244 prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Entry points: Main 265, WhenLoaded none, WhenPurged none, MainMenu 112
// CHECK:Menu at 2: "Bare", 3 items, 59 bytes
// CHECK-NEXT:  marker 247, flags 0x01D0 (escape x-zero y-zero keys)
// CHECK-NEXT:  width 19, history 0, x 0, y 0
// CHECK-NEXT:  title ""
// CHECK-NEXT:  quick keys "oa\x00"
// CHECK-NEXT:  item 1 "Open", quick key "o" at 1
// CHECK-NEXT:    flags 0x02050000 (closeallbefore action)
// CHECK-NEXT:    action command 5 BegLine
// CHECK-NEXT:    key "F2" at 281
// CHECK-NEXT:  item 2 "Save As", quick key "a" at 6
// CHECK-NEXT:    flags 0x02050000 (closeallbefore action)
// CHECK-NEXT:    action code 0
// CHECK-NEXT:    key "Ctrl F3" at 284
// CHECK-NEXT:  item 3 "A&B", no quick key
// CHECK-NEXT:    flags 0x00050000 (closeallbefore)
// CHECK-NEXT:Menu at 61: "Later", 2 items, 43 bytes
// CHECK-NEXT:  marker 247, flags 0x00D0 (escape x-zero y-zero)
// CHECK-NEXT:  width 6, history 0, x 0, y 0
// CHECK-NEXT:  title "Later"
// CHECK-NEXT:  quick keys "o\x00"
// CHECK-NEXT:  item 1 "Open", quick key "o" at 1
// CHECK-NEXT:    flags 0x02050000 (closeallbefore action)
// CHECK-NEXT:    action command 5 BegLine
// CHECK-NEXT:  item 2 "-", no quick key
// CHECK-NEXT:    flags 0x00080000 (divide)
// CHECK-NEXT:Menu at 112: "MainMenu", 2 items, 64 bytes
// CHECK-NEXT:  marker 247, flags 0x0038 (item-help escape menubar)
// CHECK-NEXT:  width 13, history 1, x 1, y 1
// CHECK-NEXT:  title ""
// CHECK-NEXT:  quick keys "fl" "FL"
// CHECK-NEXT:  item 1 "File", quick key "f"/"F" at 1
// CHECK-NEXT:    flags 0x02000000 (dontclose action)
// CHECK-NEXT:    action code 104
// CHECK-NEXT:  item 2 "Later", quick key "l"/"L" at 1
// CHECK-NEXT:    flags 0x03000000 (dontclose help action)
// CHECK-NEXT:    help "help for later"
// CHECK-NEXT:    action code 108
// CHECK-NEXT:Help definition at 176: 3 lines, 68 bytes
// CHECK-NEXT:  flags 0x00C0 (x-zero y-zero)
// CHECK-NEXT:  height 3, width 40, x 0, y 0
// CHECK-NEXT:  title ""
// CHECK-NEXT:  lines at 187
// CHECK-NEXT:  line 1: "0123456789"
// CHECK-NEXT:  line 2: "0123456789012345678901234567890123456789"
// CHECK-NEXT:  line 3: "0123456789012345678901234"
// CHECK-NEXT:Data definition at 244: 2 lines, 21 bytes
// CHECK-NEXT:  line 1: "one"
// CHECK-NEXT:  line 2: "two"
// CHECK-NEXT:Code: 288 bytes
// CHECK-NEXT:default key 1272 <Ctrl F3>:
// CHECK-NEXT:menu Bare item 2 action:
// CHECK-NEXT:      0  0B                    CMD 11 BegFile
// CHECK-NEXT:      1  97                    RET
// CHECK-NEXT:menu Bare:
// CHECK-NEXT:      2  data F7 D0 01 03 13 00 00 00
// CHECK-NEXT:     10  data 00 00 04 42 61 72 65 00
// CHECK-NEXT:     18  data 6F 61 00 00 00 05 02 01
// CHECK-NEXT:     26  data 04 4F 70 65 6E 05 00 19
// CHECK-NEXT:     34  data 01 00 00 05 02 06 07 53
// CHECK-NEXT:     42  data 61 76 65 20 41 73 00 01
// CHECK-NEXT:     50  data 1C 01 00 00 05 00 00 03
// CHECK-NEXT:     58  data 41 26 42
// CHECK-NEXT:menu Later:
// CHECK-NEXT:     61  data F7 D0 00 02 06 00 00 00
// CHECK-NEXT:     69  data 00 00 05 4C 61 74 65 72
// CHECK-NEXT:     77  data 05 4C 61 74 65 72 6F 00
// CHECK-NEXT:     85  data 00 00 05 02 01 04 4F 70
// CHECK-NEXT:     93  data 65 6E 05 00 00 00 08 00
// CHECK-NEXT:    101  data 00 01 2D
// CHECK-NEXT:menu MainMenu item 1 action:
// CHECK-NEXT:    104  F6 02 00              MENU 2
// CHECK-NEXT:    107  97                    RET
// CHECK-NEXT:menu MainMenu item 2 action:
// CHECK-NEXT:    108  F6 3D 00              MENU 61
// CHECK-NEXT:    111  97                    RET
// CHECK-NEXT:MainMenu:
// CHECK-NEXT:menu MainMenu:
// CHECK-NEXT:    112  data F7 38 00 02 0D 01 01 00
// CHECK-NEXT:    120  data 01 00 08 4D 61 69 6E 4D
// CHECK-NEXT:    128  data 65 6E 75 00 66 6C 46 4C
// CHECK-NEXT:    136  data 00 00 00 02 01 04 46 69
// CHECK-NEXT:    144  data 6C 65 68 01 00 00 00 03
// CHECK-NEXT:    152  data 01 05 4C 61 74 65 72 0E
// CHECK-NEXT:    160  data 68 65 6C 70 20 66 6F 72
// CHECK-NEXT:    168  data 20 6C 61 74 65 72 6C 01
// CHECK:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:    265  96 04 00              ENTER 4
// CHECK-NEXT:    268  A6 03                 LDLITBYTE 3
// CHECK-NEXT:    270  B4 FC                 STLOCB -4
// CHECK-NEXT:    272  F6 3D 00              MENU 61
// CHECK-NEXT:    275  AB FC                 LDLOCB -4
// CHECK-NEXT:    277  D6                    INC
// CHECK-NEXT:    278  B4 FC                 STLOCB -4
// CHECK-NEXT:    280  97                    RET
// CHECK-NEXT:menu Bare item 1 key:
// CHECK-NEXT:    281  data 46 32 00
// CHECK-NEXT:menu Bare item 2 key:
// CHECK-NEXT:    284  data 02 46 33 00
