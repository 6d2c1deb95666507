integer count

proc Main()
    integer i
    for i = 1 to 3
        if i == 2
            continue
        endif
        count = count + i
    endfor
    do count times
        Left(3)
    enddo
    case count
        when 1, 2
            WriteLine("few ", count)
        when 3..9
            Right(count)
    endcase
end
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=CON --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// RUN: python3 %S/../../tools/check_jumps.py %vxmdump prog.mac
// CON:File: {{.*}}prog.s
// CON-NEXT:Compiling....
// CON-NEXT:Writing output to file '{{.*}}prog.mac'
// CHECK:Code: 138 bytes
// CHECK-NEXT:      0  data 00 00 00 00
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:      4  96 05 01              ENTER 261
// CHECK-NEXT:      7  A5                    LDLIT1
// CHECK-NEXT:      8  B4 FC                 STLOCB -4
// CHECK-NEXT:     10  A6 03                 LDLITBYTE 3
// CHECK-NEXT:     12  B4 F8                 STLOCB -8
// CHECK-NEXT:     14  AB FC                 LDLOCB -4
// CHECK-NEXT:L16:
// CHECK-NEXT:     16  9D                    PUSH
// CHECK-NEXT:     17  AB F8                 LDLOCB -8
// CHECK-NEXT:     19  CD                    SWAP
// CHECK-NEXT:     20  E9                    LT
// CHECK-NEXT:     21  D2 1A                 JNZS -> 48
// CHECK-NEXT:     23  AB FC                 LDLOCB -4
// CHECK-NEXT:     25  9D                    PUSH
// CHECK-NEXT:     26  A6 02                 LDLITBYTE 2
// CHECK-NEXT:     28  F1                    EQ
// CHECK-NEXT:     29  D3 03                 JZS -> 33
// CHECK-NEXT:     31  D1 09                 JMPS -> 41
// CHECK-NEXT:L33:
// CHECK-NEXT:     33  AD 00                 LDGLBB 0
// CHECK-NEXT:     35  9D                    PUSH
// CHECK-NEXT:     36  AB FC                 LDLOCB -4
// CHECK-NEXT:     38  E0                    ADD
// CHECK-NEXT:     39  B6 00                 STGLBB 0
// CHECK-NEXT:L41:
// CHECK-NEXT:     41  AB FC                 LDLOCB -4
// CHECK-NEXT:     43  D6                    INC
// CHECK-NEXT:     44  B4 FC                 STLOCB -4
// CHECK-NEXT:     46  D1 E1                 JMPS -> 16
// CHECK-NEXT:L48:
// CHECK-NEXT:     48  AD 00                 LDGLBB 0
// CHECK-NEXT:     50  B4 F8                 STLOCB -8
// CHECK-NEXT:     52  9D                    PUSH
// CHECK-NEXT:     53  A4                    LDLIT0
// CHECK-NEXT:     54  CD                    SWAP
// CHECK-NEXT:     55  E9                    LT
// CHECK-NEXT:     56  D3 0B                 JZS -> 68
// CHECK-NEXT:L58:
// CHECK-NEXT:     58  01                    CMD 1 Left
// CHECK-NEXT:     59  01                    CMD 1 Left
// CHECK-NEXT:     60  01                    CMD 1 Left
// CHECK-NEXT:     61  AB F8                 LDLOCB -8
// CHECK-NEXT:     63  D7                    DEC
// CHECK-NEXT:     64  B4 F8                 STLOCB -8
// CHECK-NEXT:     66  D2 F7                 JNZS -> 58
// CHECK-NEXT:L68:
// CHECK-NEXT:     68  AD 00                 LDGLBB 0
// CHECK-NEXT:     70  9D                    PUSH
// CHECK-NEXT:     71  CB                    DUP
// CHECK-NEXT:     72  A5                    LDLIT1
// CHECK-NEXT:     73  F1                    EQ
// CHECK-NEXT:     74  D2 07                 JNZS -> 82
// CHECK-NEXT:     76  CB                    DUP
// CHECK-NEXT:     77  A6 02                 LDLITBYTE 2
// CHECK-NEXT:     79  F1                    EQ
// CHECK-NEXT:     80  D3 1F                 JZS -> 112
// CHECK-NEXT:L82:
// CHECK-NEXT:     82  9C                    POP
// CHECK-NEXT:     83  BA 04 00 66 65 77 ...  LDSTR "few "
// CHECK-NEXT:     90  9D                    PUSH
// CHECK-NEXT:     91  AA FB FE              ADRLOC -261
// CHECK-NEXT:     94  CD                    SWAP
// CHECK-NEXT:     95  BC FF                 STSTR 255
// CHECK-NEXT:     97  9D                    PUSH
// CHECK-NEXT:     98  AD 00                 LDGLBB 0
// CHECK-NEXT:    100  A0                    PUSHVAL
// CHECK-NEXT:    101  A4                    LDLIT0
// CHECK-NEXT:    102  FA 14                 CMDX 788
// CHECK-NEXT:    104  BE FF                 CATSTR 255
// CHECK-NEXT:    106  F8 12                 CMDX 274 Write
// CHECK-NEXT:    108  F8 13                 CMDX 275 WriteLine
// CHECK-NEXT:    110  D1 1A                 JMPS -> 137
// CHECK-NEXT:L112:
// CHECK-NEXT:    112  CB                    DUP
// CHECK-NEXT:    113  A6 03                 LDLITBYTE 3
// CHECK-NEXT:    115  E9                    LT
// CHECK-NEXT:    116  D2 13                 JNZS -> 136
// CHECK-NEXT:    118  CB                    DUP
// CHECK-NEXT:    119  A6 09                 LDLITBYTE 9
// CHECK-NEXT:    121  CD                    SWAP
// CHECK-NEXT:    122  E9                    LT
// CHECK-NEXT:    123  D2 0C                 JNZS -> 136
// CHECK-NEXT:    125  9C                    POP
// CHECK-NEXT:    126  AD 00                 LDGLBB 0
// CHECK-NEXT:    128  D3 05                 JZS -> 134
// CHECK-NEXT:    130  9D                    PUSH
// CHECK-NEXT:L131:
// CHECK-NEXT:    131  02                    CMD 2 Right
// CHECK-NEXT:    132  CC FE                 REPEAT -> 131
// CHECK-NEXT:L134:
// CHECK-NEXT:    134  D1 02                 JMPS -> 137
// CHECK-NEXT:L136:
// CHECK-NEXT:    136  9C                    POP
// CHECK-NEXT:L137:
// CHECK-NEXT:    137  97                    RET
