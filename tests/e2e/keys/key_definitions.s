forward keydef Late

proc Main()
  Enable(Late)
  Disable(Late)
end

keydef Early
  <F1>  BegFile()
  <Ctrl K><B>  BegLine()
  <Ctrl K><K>  Main()
end Early

keydef Late
  <Alt x>  Main()
end

<F2>  Enable(Early)
<F1>  BegLine()
// Key assignments outside any key definition form the unnamed table,
// written first; the key definitions follow in the order they were
// declared, a forward declaration counting, and references to them take
// their table's offset.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=CONSOLE --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CONSOLE:Compiling......
// CONSOLE-NEXT:Writing output to file '{{.*}}prog.mac'
// CHECK:Key tables: 3
// CHECK-NEXT:  table at 2 (unnamed), 19 bytes
// CHECK-NEXT:    key 1071 <F2> -> code 15
// CHECK-NEXT:    key 1070 <F1> -> command 5 BegLine
// CHECK-NEXT:  table at 21 (named), 13 bytes
// CHECK-NEXT:    key 0478 <Alt X> -> code 0
// CHECK-NEXT:  table at 34 (named), 37 bytes
// CHECK-NEXT:    key 1070 <F1> -> command 11 BegFile
// CHECK-NEXT:    key 026B <Ctrl K> -> second keys at 15
// CHECK-NEXT:      title "Ctrl K"
// CHECK-NEXT:      key 0042 <B> -> command 5 BegLine
// CHECK-NEXT:      key 004B <K> -> code 0
// CHECK-NEXT:Publics: 1
// CHECK-NEXT:  main "++main++" at 0
// CHECK-NEXT:Code: 24 bytes
// CHECK-NEXT:keydef@21 key 0478 <Alt X>:
// CHECK-NEXT:keydef@34 key 004B <K>:
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:      0  A7 15 00              LDLITINT 21
// CHECK-NEXT:      3  9F                    PUSHINT
// CHECK-NEXT:      4  A4                    LDLIT0
// CHECK-NEXT:      5  9F                    PUSHINT
// CHECK-NEXT:      6  F8 C2                 CMDX 450 Enable
// CHECK-NEXT:      8  A7 15 00              LDLITINT 21
// CHECK-NEXT:     11  9F                    PUSHINT
// CHECK-NEXT:     12  F8 9D                 CMDX 413 Disable
// CHECK-NEXT:     14  97                    RET
// CHECK-NEXT:default key 1071 <F2>:
// CHECK-NEXT:     15  A7 22 00              LDLITINT 34
// CHECK-NEXT:     18  9F                    PUSHINT
// CHECK-NEXT:     19  A4                    LDLIT0
// CHECK-NEXT:     20  9F                    PUSHINT
// CHECK-NEXT:     21  F8 C2                 CMDX 450 Enable
// CHECK-NEXT:     23  97                    RET
