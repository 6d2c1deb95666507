forward integer proc Twice(integer n)

// Parameters of every kind: offsets count back from the last one.
proc Fill(integer a, var string s, var integer n, string t)
    s = t
    n = a + Length(s)
end

proc Empty()
end

string proc Name(integer which)
    if which == 1
        return ("one")
    endif
end

proc Main()
    string buffer[20]
    integer got
    Fill(Twice(2), buffer, got, "abc")
    buffer = Name(got)
    Empty()
end

integer proc Twice(integer n)
    return (n + n)
end
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 1 %vxmc -q prog.s | FileCheck %s --check-prefix=CON --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// RUN: python3 %S/../../tools/check_jumps.py %vxmdump prog.mac
// CON:File: {{.*}}prog.s
// CON-NEXT:Compiling......
// CON-NEXT:Warning 1104  (18,1)     Return value expected
// CON-NEXT:..
// CON-NEXT:Writing output to file '{{.*}}prog.mac'
// CHECK:Code: 112 bytes
// CHECK-NEXT:L0:
// CHECK-NEXT:      0  95 14 00              PARAMS 20
// CHECK-NEXT:      3  AB 18                 LDLOCB 24
// CHECK-NEXT:      5  9D                    PUSH
// CHECK-NEXT:      6  AB 0C                 LDLOCB 12
// CHECK-NEXT:      8  9D                    PUSH
// CHECK-NEXT:      9  AB 14                 LDLOCB 20
// CHECK-NEXT:     11  BD                    STSTRP
// CHECK-NEXT:     12  AB 10                 LDLOCB 16
// CHECK-NEXT:     14  9D                    PUSH
// CHECK-NEXT:     15  AB 1C                 LDLOCB 28
// CHECK-NEXT:     17  9D                    PUSH
// CHECK-NEXT:     18  AB 18                 LDLOCB 24
// CHECK-NEXT:     20  B0                    LDLEN
// CHECK-NEXT:     21  E0                    ADD
// CHECK-NEXT:     22  B9                    STIND
// CHECK-NEXT:     23  97                    RET
// CHECK-NEXT:L24:
// CHECK-NEXT:     24  97                    RET
// CHECK-NEXT:L25:
// CHECK-NEXT:     25  95 04 00              PARAMS 4
// CHECK-NEXT:     28  AB 0C                 LDLOCB 12
// CHECK-NEXT:     30  9D                    PUSH
// CHECK-NEXT:     31  A5                    LDLIT1
// CHECK-NEXT:     32  F1                    EQ
// CHECK-NEXT:     33  D3 08                 JZS -> 42
// CHECK-NEXT:     35  BA 03 00 6F 6E 65     LDSTR "one"
// CHECK-NEXT:     41  97                    RET
// CHECK-NEXT:L42:
// CHECK-NEXT:     42  BA 00 00              LDSTR ""
// CHECK-NEXT:     45  97                    RET
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     46  96 1B 01              ENTER 283
// CHECK-NEXT:     49  92 EA FF              INITSTR -22
// CHECK-NEXT:     52  A6 02                 LDLITBYTE 2
// CHECK-NEXT:     54  9D                    PUSH
// CHECK-NEXT:     55  99 66 00              CALL 102
// CHECK-NEXT:     58  9D                    PUSH
// CHECK-NEXT:     59  AA EA FF              ADRLOC -22
// CHECK-NEXT:     62  9D                    PUSH
// CHECK-NEXT:     63  A6 14                 LDLITBYTE 20
// CHECK-NEXT:     65  9D                    PUSH
// CHECK-NEXT:     66  AA E6 FF              ADRLOC -26
// CHECK-NEXT:     69  9D                    PUSH
// CHECK-NEXT:     70  BA 03 00 61 62 63     LDSTR "abc"
// CHECK-NEXT:     76  9D                    PUSH
// CHECK-NEXT:     77  99 00 00              CALL 0
// CHECK-NEXT:     80  AA EA FF              ADRLOC -22
// CHECK-NEXT:     83  9D                    PUSH
// CHECK-NEXT:     84  AA E5 FE              ADRLOC -283
// CHECK-NEXT:     87  9D                    PUSH
// CHECK-NEXT:     88  AB E6                 LDLOCB -26
// CHECK-NEXT:     90  9D                    PUSH
// CHECK-NEXT:     91  99 19 00              CALL 25
// CHECK-NEXT:     94  BC FF                 STSTR 255
// CHECK-NEXT:     96  BC 14                 STSTR 20
// CHECK-NEXT:     98  99 18 00              CALL 24
// CHECK-NEXT:    101  97                    RET
// CHECK-NEXT:L102:
// CHECK-NEXT:    102  95 04 00              PARAMS 4
// CHECK-NEXT:    105  AB 0C                 LDLOCB 12
// CHECK-NEXT:    107  9D                    PUSH
// CHECK-NEXT:    108  AB 0C                 LDLOCB 12
// CHECK-NEXT:    110  E0                    ADD
// CHECK-NEXT:    111  97                    RET
