// Integer literals take the shortest form at each boundary; a push right
// after a literal 0 or 1 becomes PUSH0 or PUSH1; globals at positions up to
// 255 and locals at offsets down to -128 use the one-byte forms.
string pad[249]                 // positions 0..250
integer at251, at255, at259

proc Take(integer a, integer b, integer c)
    at251 = a + b + c
end

proc Main()
    string room[122]            // frame offsets -1..-124
    integer near, far           // -128 and -132
    near = 0
    near = 1
    near = 127
    near = -128
    near = 128
    near = -129
    near = 32767
    near = -32768
    near = 32768
    near = -32769
    near = 0x80000000
    Take(0, 1, 2)
    far = at255
    near = at259
    at255 = far
    at259 = near
    room = pad
end
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:    279  96 84 00              ENTER 132
// CHECK-NEXT:    282  92 84 FF              INITSTR -124
// CHECK-NEXT:    285  A4                    LDLIT0
// CHECK-NEXT:    286  B4 80                 STLOCB -128
// CHECK-NEXT:    288  A5                    LDLIT1
// CHECK-NEXT:    289  B4 80                 STLOCB -128
// CHECK-NEXT:    291  A6 7F                 LDLITBYTE 127
// CHECK-NEXT:    293  B4 80                 STLOCB -128
// CHECK-NEXT:    295  A6 80                 LDLITBYTE -128
// CHECK-NEXT:    297  B4 80                 STLOCB -128
// CHECK-NEXT:    299  A7 80 00              LDLITINT 128
// CHECK-NEXT:    302  B4 80                 STLOCB -128
// CHECK-NEXT:    304  A7 7F FF              LDLITINT -129
// CHECK-NEXT:    307  B4 80                 STLOCB -128
// CHECK-NEXT:    309  A7 FF 7F              LDLITINT 32767
// CHECK-NEXT:    312  B4 80                 STLOCB -128
// CHECK-NEXT:    314  A7 00 80              LDLITINT -32768
// CHECK-NEXT:    317  B4 80                 STLOCB -128
// CHECK-NEXT:    319  A8 00 80 00 00        LDLITLONG 32768
// CHECK-NEXT:    324  B4 80                 STLOCB -128
// CHECK-NEXT:    326  A8 FF 7F FF FF        LDLITLONG -32769
// CHECK-NEXT:    331  B4 80                 STLOCB -128
// CHECK-NEXT:    333  A8 00 00 00 80        LDLITLONG -2147483648
// CHECK-NEXT:    338  B4 80                 STLOCB -128
// CHECK-NEXT:    340  90                    PUSH0
// CHECK-NEXT:    341  91                    PUSH1
// CHECK-NEXT:    342  A6 02                 LDLITBYTE 2
// CHECK-NEXT:    344  9D                    PUSH
// CHECK-NEXT:    345  99 07 01              CALL 263
// CHECK-NEXT:    348  AD FF                 LDGLBB 255
// CHECK-NEXT:    350  B3 7C FF              STLOCW -132
// CHECK-NEXT:    353  AC 03 01              LDGLBW 259
// CHECK-NEXT:    356  B4 80                 STLOCB -128
// CHECK-NEXT:    358  A9 7C FF              LDLOCW -132
// CHECK-NEXT:    361  B6 FF                 STGLBB 255
// CHECK-NEXT:    363  AB 80                 LDLOCB -128
// CHECK-NEXT:    365  B5 03 01              STGLBW 259
// CHECK-NEXT:    368  AA 84 FF              ADRLOC -124
// CHECK-NEXT:    371  9D                    PUSH
// CHECK-NEXT:    372  AE 00 00              ADRGLB 0
// CHECK-NEXT:    375  BC 7A                 STSTR 122
// CHECK-NEXT:    377  97                    RET
// CHECK-NOT:{{.}}
