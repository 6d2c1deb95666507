// Code that no path reaches, as the compiler leaves it behind a return or
// an endless loop, is still listed as instructions with their targets: the
// jumps to the end of the case branches and the final RET of an endless
// loop. A global variable behind a procedure stays data, even one that
// begins with a jump's opcode.
string proc Size(integer count)
    case count
        when 0
            return ("none")
        when 1
            return ("one")
    endcase
    return ("many")
end

integer after = 0x97D1

proc Spin()
    loop
        Right()
    endloop
end

proc Main()
    Message(Size(after))
    Spin()
end
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// RUN: python3 %S/../../tools/check_jumps.py %vxmdump prog.mac
// CHECK:Code: 75 bytes
// CHECK-NEXT:L0:
// CHECK-NEXT:      0  95 04 00              PARAMS 4
// CHECK-NEXT:      3  AB 0C                 LDLOCB 12
// CHECK-NEXT:      5  9D                    PUSH
// CHECK-NEXT:      6  CB                    DUP
// CHECK-NEXT:      7  A4                    LDLIT0
// CHECK-NEXT:      8  F1                    EQ
// CHECK-NEXT:      9  D3 0C                 JZS -> 22
// CHECK-NEXT:     11  9C                    POP
// CHECK-NEXT:     12  BA 04 00 6E 6F 6E ...  LDSTR "none"
// CHECK-NEXT:     19  97                    RET
// CHECK-NEXT:     20  D1 11                 JMPS -> 38
// CHECK-NEXT:L22:
// CHECK-NEXT:     22  CB                    DUP
// CHECK-NEXT:     23  A5                    LDLIT1
// CHECK-NEXT:     24  F1                    EQ
// CHECK-NEXT:     25  D3 0B                 JZS -> 37
// CHECK-NEXT:     27  9C                    POP
// CHECK-NEXT:     28  BA 03 00 6F 6E 65     LDSTR "one"
// CHECK-NEXT:     34  97                    RET
// CHECK-NEXT:     35  D1 02                 JMPS -> 38
// CHECK-NEXT:L37:
// CHECK-NEXT:     37  9C                    POP
// CHECK-NEXT:L38:
// CHECK-NEXT:     38  BA 04 00 6D 61 6E ...  LDSTR "many"
// CHECK-NEXT:     45  97                    RET
// CHECK-NEXT:     46  data D1 97 00 00
// CHECK-NEXT:L50:
// CHECK-NEXT:     50  02                    CMD 2 Right
// CHECK-NEXT:     51  D1 FE                 JMPS -> 50
// CHECK-NEXT:     53  97                    RET
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     54  96 01 01              ENTER 257
// CHECK-NEXT:     57  AA FF FE              ADRLOC -257
// CHECK-NEXT:     60  9D                    PUSH
// CHECK-NEXT:     61  AD 2E                 LDGLBB 46
// CHECK-NEXT:     63  9D                    PUSH
// CHECK-NEXT:     64  99 00 00              CALL 0
// CHECK-NEXT:     67  BC FF                 STSTR 255
// CHECK-NEXT:     69  FA B5                 CMDX 949 Message
// CHECK-NEXT:     71  99 32 00              CALL 50
// CHECK-NEXT:     74  97                    RET
// CHECK-NOT:{{.}}
