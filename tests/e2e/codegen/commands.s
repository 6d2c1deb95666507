// Built-in commands below 256 are their own opcode byte; from 256 on they
// take the prefix 247 + code div 256 and the low byte. The listing names
// each by its code; code 0, shared by the special call classes and by
// commands the editor no longer has, is shown as the empty command.
proc Main()
    integer yes
    NoOp()                      // 0
    Undo()                      // 102
    ZoomWindow()                // 106, the highest one-byte code
    About()                     // 256: F8 00
    yes = isBlockMarked()       // 764: F9 FC
    yes = PickDrive() == ""     // 1024: FB 00
    Sound(440, 100)             // 1280: FC 00
    yes = YesNo()               // 1402, the highest code: FC 7A
    Right(3)
    if yes
        Warn("w")
    endif
end
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Code: 61 bytes
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:      0  96 05 01              ENTER 261
// CHECK-NEXT:      3  00                    CMD 0 NoOp
// CHECK-NEXT:      4  66                    CMD 102 Undo
// CHECK-NEXT:      5  6A                    CMD 106 ZoomWindow
// CHECK-NEXT:      6  F8 00                 CMDX 256 About
// CHECK-NEXT:      8  F9 FC                 CMDX 764 isBlockMarked
// CHECK-NEXT:     10  B4 FC                 STLOCB -4
// CHECK-NEXT:     12  AA DA FF              ADRLOC -38
// CHECK-NEXT:     15  9D                    PUSH
// CHECK-NEXT:     16  FB 00                 CMDX 1024 PickDrive
// CHECK-NEXT:     18  BC 20                 STSTR 32
// CHECK-NEXT:     20  9D                    PUSH
// CHECK-NEXT:     21  BA 00 00              LDSTR ""
// CHECK-NEXT:     24  F3                    SEQ
// CHECK-NEXT:     25  B4 FC                 STLOCB -4
// CHECK-NEXT:     27  A7 B8 01              LDLITINT 440
// CHECK-NEXT:     30  9F                    PUSHINT
// CHECK-NEXT:     31  A6 64                 LDLITBYTE 100
// CHECK-NEXT:     33  9F                    PUSHINT
// CHECK-NEXT:     34  FC 00                 CMDX 1280 Sound
// CHECK-NEXT:     36  BA 00 00              LDSTR ""
// CHECK-NEXT:     39  A2 FB FE FF           PUSHBUF -261, 255
// CHECK-NEXT:     43  FC 7A                 CMDX 1402 YesNo
// CHECK-NEXT:     45  B4 FC                 STLOCB -4
// CHECK-NEXT:     47  02                    CMD 2 Right
// CHECK-NEXT:     48  02                    CMD 2 Right
// CHECK-NEXT:     49  02                    CMD 2 Right
// CHECK-NEXT:     50  AB FC                 LDLOCB -4
// CHECK-NEXT:     52  D3 07                 JZS -> 60
// CHECK-NEXT:     54  BA 01 00 77           LDSTR "w"
// CHECK-NEXT:     58  FC 5B                 CMDX 1371 Warn
// CHECK-NEXT:L60:
// CHECK-NEXT:     60  97                    RET
// CHECK-NOT:{{.}}
