// Shortening a jump takes its second displacement byte out of the body at
// once: everything behind it moves down, the displacements of later jumps
// (short or long, forward or back) count the bytes saved, and the calls to
// a procedure defined later are patched at their moved positions.
forward proc Later(integer n)
integer count

proc Main()
    integer i
    if count == 0
        count = 1
    endif
    i = 0
    while i < 3
        if i == 1
            Later(i)
        endif
        i = i + 1
    endwhile
    if count > 9
        Message("yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy")
    endif
    if count == 2
        Later(count)
    endif
end

proc Later(integer n)
    count = count + n
end
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// RUN: python3 %S/../../tools/check_jumps.py %vxmdump prog.mac
// CHECK:Code: 216 bytes
// CHECK-NEXT:      0  data 00 00 00 00
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:      4  96 04 00              ENTER 4
// CHECK-NEXT:      7  AD 00                 LDGLBB 0
// CHECK-NEXT:      9  D2 04                 JNZS -> 14
// CHECK-NEXT:     11  A5                    LDLIT1
// CHECK-NEXT:     12  B6 00                 STGLBB 0
// CHECK-NEXT:L14:
// CHECK-NEXT:     14  A4                    LDLIT0
// CHECK-NEXT:     15  B4 FC                 STLOCB -4
// CHECK-NEXT:L17:
// CHECK-NEXT:     17  AB FC                 LDLOCB -4
// CHECK-NEXT:     19  9D                    PUSH
// CHECK-NEXT:     20  A6 03                 LDLITBYTE 3
// CHECK-NEXT:     22  E9                    LT
// CHECK-NEXT:     23  D3 15                 JZS -> 45
// CHECK-NEXT:     25  AB FC                 LDLOCB -4
// CHECK-NEXT:     27  9D                    PUSH
// CHECK-NEXT:     28  A5                    LDLIT1
// CHECK-NEXT:     29  F1                    EQ
// CHECK-NEXT:     30  D3 07                 JZS -> 38
// CHECK-NEXT:     32  AB FC                 LDLOCB -4
// CHECK-NEXT:     34  9D                    PUSH
// CHECK-NEXT:     35  99 CC 00              CALL 204
// CHECK-NEXT:L38:
// CHECK-NEXT:     38  AB FC                 LDLOCB -4
// CHECK-NEXT:     40  D6                    INC
// CHECK-NEXT:     41  B4 FC                 STLOCB -4
// CHECK-NEXT:     43  D1 E5                 JMPS -> 17
// CHECK-NEXT:L45:
// CHECK-NEXT:     45  AD 00                 LDGLBB 0
// CHECK-NEXT:     47  9D                    PUSH
// CHECK-NEXT:     48  A6 09                 LDLITBYTE 9
// CHECK-NEXT:     50  EA                    GT
// CHECK-NEXT:     51  D0 89 00              JZ -> 189
// CHECK-NEXT:     54  BA 82 00 79 79 79 ...  LDSTR "{{y+}}"
// CHECK-NEXT:    187  FA B5                 CMDX 949 Message
// CHECK-NEXT:L189:
// CHECK-NEXT:    189  AD 00                 LDGLBB 0
// CHECK-NEXT:    191  9D                    PUSH
// CHECK-NEXT:    192  A6 02                 LDLITBYTE 2
// CHECK-NEXT:    194  F1                    EQ
// CHECK-NEXT:    195  D3 07                 JZS -> 203
// CHECK-NEXT:    197  AD 00                 LDGLBB 0
// CHECK-NEXT:    199  9D                    PUSH
// CHECK-NEXT:    200  99 CC 00              CALL 204
// CHECK-NEXT:L203:
// CHECK-NEXT:    203  97                    RET
// CHECK-NEXT:L204:
// CHECK-NEXT:    204  95 04 00              PARAMS 4
// CHECK-NEXT:    207  AD 00                 LDGLBB 0
// CHECK-NEXT:    209  9D                    PUSH
// CHECK-NEXT:    210  AB 0C                 LDLOCB 12
// CHECK-NEXT:    212  E0                    ADD
// CHECK-NEXT:    213  B6 00                 STGLBB 0
// CHECK-NEXT:    215  97                    RET
// CHECK-NOT:{{.}}
