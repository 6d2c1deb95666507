proc Main()
    integer n = 2
    string s[30]

    Left()
    Left(3)
    Left(6)
    Left(n)
    Left(0)
    AbandonFile()
    AbandonFile(n)
    s = SubStr(s, 2)
    HookDisplay(Main, , , )
    Message("n="; n:4, s)
end
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 1 %vxmc -q prog.s | FileCheck %s --check-prefix=CON --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// RUN: python3 %S/../../tools/check_jumps.py %vxmdump prog.mac
// CON:File: {{.*}}prog.s
// CON-NEXT:Compiling....
// CON-NEXT:Warning 1101  (12,16)    Variable 's' possibly used before initialization
// CON-NEXT:Writing output to file '{{.*}}prog.mac'
// CHECK:Code: 116 bytes
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:      0  96 26 02              ENTER 550
// CHECK-NEXT:      3  A6 02                 LDLITBYTE 2
// CHECK-NEXT:      5  B4 FC                 STLOCB -4
// CHECK-NEXT:      7  92 DC FF              INITSTR -36
// CHECK-NEXT:     10  01                    CMD 1 Left
// CHECK-NEXT:     11  01                    CMD 1 Left
// CHECK-NEXT:     12  01                    CMD 1 Left
// CHECK-NEXT:     13  01                    CMD 1 Left
// CHECK-NEXT:     14  A6 06                 LDLITBYTE 6
// CHECK-NEXT:     16  9D                    PUSH
// CHECK-NEXT:L17:
// CHECK-NEXT:     17  01                    CMD 1 Left
// CHECK-NEXT:     18  CC FE                 REPEAT -> 17
// CHECK-NEXT:     20  AB FC                 LDLOCB -4
// CHECK-NEXT:     22  D3 05                 JZS -> 28
// CHECK-NEXT:     24  9D                    PUSH
// CHECK-NEXT:L25:
// CHECK-NEXT:     25  01                    CMD 1 Left
// CHECK-NEXT:     26  CC FE                 REPEAT -> 25
// CHECK-NEXT:L28:
// CHECK-NEXT:     28  F8 49                 CMDX 329 AbandonFile
// CHECK-NEXT:     30  AB FC                 LDLOCB -4
// CHECK-NEXT:     32  A0                    PUSHVAL
// CHECK-NEXT:     33  F8 5A                 CMDX 346 AbandonFile+
// CHECK-NEXT:     35  AA DC FF              ADRLOC -36
// CHECK-NEXT:     38  9D                    PUSH
// CHECK-NEXT:     39  AA DB FE              ADRLOC -293
// CHECK-NEXT:     42  9D                    PUSH
// CHECK-NEXT:     43  AA DC FF              ADRLOC -36
// CHECK-NEXT:     46  A2 DA FD FF           PUSHBUF -550, 255
// CHECK-NEXT:     50  A6 02                 LDLITBYTE 2
// CHECK-NEXT:     52  9F                    PUSHINT
// CHECK-NEXT:     53  A7 FF 00              LDLITINT 255
// CHECK-NEXT:     56  9F                    PUSHINT
// CHECK-NEXT:     57  FC 11                 CMDX 1297 SubStr
// CHECK-NEXT:     59  BC FF                 STSTR 255
// CHECK-NEXT:     61  BC 1E                 STSTR 30
// CHECK-NEXT:     63  A7 00 00              LDLITINT 0
// CHECK-NEXT:     66  9F                    PUSHINT
// CHECK-NEXT:     67  A6 FF                 LDLITBYTE -1
// CHECK-NEXT:     69  9F                    PUSHINT
// CHECK-NEXT:     70  A6 FF                 LDLITBYTE -1
// CHECK-NEXT:     72  9F                    PUSHINT
// CHECK-NEXT:     73  A6 FF                 LDLITBYTE -1
// CHECK-NEXT:     75  9F                    PUSHINT
// CHECK-NEXT:     76  FA 35                 CMDX 821 HookDisplay
// CHECK-NEXT:     78  BA 02 00 6E 3D        LDSTR "n="
// CHECK-NEXT:     83  9D                    PUSH
// CHECK-NEXT:     84  AA DB FE              ADRLOC -293
// CHECK-NEXT:     87  CD                    SWAP
// CHECK-NEXT:     88  BC FF                 STSTR 255
// CHECK-NEXT:     90  9D                    PUSH
// CHECK-NEXT:     91  BA 01 00 20           LDSTR " "
// CHECK-NEXT:     95  BE FF                 CATSTR 255
// CHECK-NEXT:     97  9D                    PUSH
// CHECK-NEXT:     98  AB FC                 LDLOCB -4
// CHECK-NEXT:    100  A0                    PUSHVAL
// CHECK-NEXT:    101  A6 04                 LDLITBYTE 4
// CHECK-NEXT:    103  FA 14                 CMDX 788
// CHECK-NEXT:    105  BE FF                 CATSTR 255
// CHECK-NEXT:    107  9D                    PUSH
// CHECK-NEXT:    108  AA DC FF              ADRLOC -36
// CHECK-NEXT:    111  BE FF                 CATSTR 255
// CHECK-NEXT:    113  FA B5                 CMDX 949 Message
// CHECK-NEXT:    115  97                    RET
