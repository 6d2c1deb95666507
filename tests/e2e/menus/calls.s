// Menus, help and data definitions are found where the code names them: a
// built-in command's menu, help and data arguments (SetMenuBar, QuickHelp,
// InsertData), MENUSTR of a forward menu (declared by its bare name), and
// the MENU of the bar's stub; the bar is declared ahead as a `menubar`.
// Picker has check boxes (each share 2 wider), a history stub, a named key
// definition whose F5 shows beside every item with the `command` action
// EndLine (divide and skip items too), value fields of integer, string and
// character type (a character is a one-character string), and a close
// behaviour computed by a stub. Its width is that of "Name": 4 + 2 + 2, then
// 12 + 3 for the value field. The bar has a history stub too. The empty help
// definition has no bytes after its title, height 0 and width 0. Unused is
// named by nothing: --menu lists it, with its constant close behaviour.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=MSG --match-full-lines --strict-whitespace
// RUN: %vxmdump --menu 265 prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// RUN: not %vxmdump --menu 264 prog.mac 2>&1 >/dev/null | FileCheck %s --check-prefix=NOMENU
// RUN: not %vxmdump --helpdef 103 prog.mac 2>&1 >/dev/null | FileCheck %s --check-prefix=NOHELP
// MSG:Compiling..........
// MSG-NEXT:Note    0001  (70,6)     'Unused' declared but never used
// MSG-NEXT:Writing output to file '{{.*}}prog.mac'
// NOMENU:vxmdump: prog.mac: damaged file: no menu at 264 (no 247 there)
// NOHELP:vxmdump: prog.mac: damaged file: no help definition at 103 (its header holds more than a help's)

forward menu Picker
forward menubar Bar()

helpdef Empty
end

datadef Words
  "alpha"
  "beta"
end

integer level = 2
string name[10] = "x"

keydef Keys
  <F5>  EndLine()
end

proc Main()
  SetMenuBar(Bar)
  QuickHelp(Empty)
  InsertData(Words)
  if Picker("second")
    BegLine()
  endif
end

menu Picker()
  title = "Pick"
  checkboxes
  history = level
  keydef = Keys
  command = EndLine()
  "&Level" [level : 5], , closeafter
  "&Name" [name : -12], BegLine(), level + 1, "the name"
  "&Char" ['c' : 1], , dontclose
  "-", , divide
  "&Skip", , skip
end

menubar Bar()
  history = level
  "&Pick", Picker(), , "choose"
end

menu Unused()
  "&x", BegFile(), 0x30000
end
// CHECK:Help definition at 0: 0 lines, 11 bytes
// CHECK-NEXT:  flags 0x00C0 (x-zero y-zero)
// CHECK-NEXT:  height 0, width 0, x 0, y 0
// CHECK-NEXT:  title ""
// CHECK-NEXT:  no lines at 11 (height 0)
// CHECK-NEXT:Data definition at 11: 2 lines, 23 bytes
// CHECK-NEXT:  line 1: "alpha"
// CHECK-NEXT:  line 2: "beta"
// CHECK-NEXT:Menu at 103: "Picker", 5 items, 117 bytes
// CHECK-NEXT:  marker 247, flags 0x03DB (history history-stub item-help escape x-zero y-zero keys checkboxes)
// CHECK-NEXT:  width 23, history 0, x 0, y 0
// CHECK-NEXT:  title "Pick"
// CHECK-NEXT:  quick keys "lnc\x00\x00"
// CHECK-NEXT:  history code 84
// CHECK-NEXT:  item 1 "Level", quick key "l" at 1
// CHECK-NEXT:    flags 0x0E020000 (closeafter integer-value action)
// CHECK-NEXT:    value code 87, width 5
// CHECK-NEXT:    action command 6 EndLine
// CHECK-NEXT:    key "F5" at 295
// CHECK-NEXT:  item 2 "Name", quick key "n" at 1
// CHECK-NEXT:    flags 0x17000000 (string-value help action close-stub)
// CHECK-NEXT:    close code 94
// CHECK-NEXT:    help "the name"
// CHECK-NEXT:    value code 90, width -12
// CHECK-NEXT:    action command 5 BegLine
// CHECK-NEXT:    key none
// CHECK-NEXT:  item 3 "Char", quick key "c" at 1
// CHECK-NEXT:    flags 0x06000000 (dontclose string-value action)
// CHECK-NEXT:    value code 98, width 1
// CHECK-NEXT:    action command 6 EndLine
// CHECK-NEXT:    key "F5" at 298
// CHECK-NEXT:  item 4 "-", no quick key
// CHECK-NEXT:    flags 0x02080000 (divide action)
// CHECK-NEXT:    action command 6 EndLine
// CHECK-NEXT:    key "F5" at 301
// CHECK-NEXT:  item 5 "Skip", no quick key
// CHECK-NEXT:    flags 0x02100000 (skip action)
// CHECK-NEXT:    action command 6 EndLine
// CHECK-NEXT:    key "F5" at 304
// CHECK-NEXT:Menu at 227: "Bar", 1 item, 38 bytes
// CHECK-NEXT:  marker 247, flags 0x003B (history history-stub item-help escape menubar)
// CHECK-NEXT:  width 6, history 1, x 1, y 1
// CHECK-NEXT:  title ""
// CHECK-NEXT:  quick keys "p" "P"
// CHECK-NEXT:  history code 220
// CHECK-NEXT:  item 1 "Pick", quick key "p"/"P" at 1
// CHECK-NEXT:    flags 0x03000000 (dontclose help action)
// CHECK-NEXT:    help "choose"
// CHECK-NEXT:    action code 223
// CHECK-NEXT:Menu at 265: "Unused", 1 item, 30 bytes
// CHECK-NEXT:  marker 247, flags 0x01D0 (escape x-zero y-zero keys)
// CHECK-NEXT:  width 3, history 0, x 0, y 0
// CHECK-NEXT:  title ""
// CHECK-NEXT:  quick keys "x"
// CHECK-NEXT:  item 1 "x", quick key "x" at 1
// CHECK-NEXT:    flags 0x02030000 (close 0x00030000 action)
// CHECK-NEXT:    action command 11 BegFile
// CHECK-NEXT:    key none
// CHECK-NEXT:Code: 307 bytes
// CHECK:Main:
// CHECK-NEXT:     50  A7 E3 00              LDLITINT 227
// CHECK-NEXT:     53  9F                    PUSHINT
// CHECK-NEXT:     54  FA 7F                 CMDX 895 SetMenuBar
// CHECK-NEXT:     56  A7 00 00              LDLITINT 0
// CHECK-NEXT:     59  9F                    PUSHINT
// CHECK-NEXT:     60  FB 66                 CMDX 1126 QuickHelp
// CHECK-NEXT:     62  A7 0B 00              LDLITINT 11
// CHECK-NEXT:     65  9F                    PUSHINT
// CHECK-NEXT:     66  F9 DD                 CMDX 733 InsertData
// CHECK-NEXT:     68  BA 06 00 73 65 63 ...  LDSTR "second"
// CHECK-NEXT:     77  F7 67 00              MENUSTR 103
// CHECK-NEXT:     80  D3 02                 JZS -> 83
// CHECK-NEXT:     82  05                    CMD 5 BegLine
// CHECK-NEXT:L83:
// CHECK-NEXT:     83  97                    RET
// CHECK-NEXT:menu Picker history:
// CHECK-NEXT:     84  AD 22                 LDGLBB 34
// CHECK-NEXT:     86  97                    RET
// CHECK-NEXT:menu Picker item 1 value:
// CHECK-NEXT:     87  AD 22                 LDGLBB 34
// CHECK-NEXT:     89  97                    RET
// CHECK-NEXT:menu Picker item 2 value:
// CHECK-NEXT:     90  AE 26 00              ADRGLB 38
// CHECK-NEXT:     93  97                    RET
// CHECK-NEXT:menu Picker item 2 close:
// CHECK-NEXT:     94  AD 22                 LDGLBB 34
// CHECK-NEXT:     96  D6                    INC
// CHECK-NEXT:     97  97                    RET
// CHECK-NEXT:menu Picker item 3 value:
// CHECK-NEXT:     98  BA 01 00 63           LDSTR "c"
// CHECK-NEXT:    102  97                    RET
// CHECK-NEXT:menu Picker:
// CHECK:menu Bar history:
// CHECK-NEXT:    220  AD 22                 LDGLBB 34
// CHECK-NEXT:    222  97                    RET
// CHECK-NEXT:menu Bar item 1 action:
// CHECK-NEXT:    223  F6 67 00              MENU 103
// CHECK-NEXT:    226  97                    RET
// CHECK-NEXT:menu Bar:
// CHECK:menu Picker item 1 key:
// CHECK-NEXT:    295  data 46 35 00
// CHECK-NEXT:menu Picker item 3 key:
// CHECK-NEXT:    298  data 46 35 00
// CHECK-NEXT:menu Picker item 4 key:
// CHECK-NEXT:    301  data 46 35 00
// CHECK-NEXT:menu Picker item 5 key:
// CHECK-NEXT:    304  data 46 35 00
