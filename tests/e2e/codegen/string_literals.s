// A string literal inside a procedure is the instruction LDSTR with its
// length word and text; as the initial value of a global it is the same
// length word and text as plain data, followed by the string's zero fill.
string greeting[6] = "hello"
string joined[] = "ab" + "cd"
string empty[2] = ""

proc Main()
    greeting = "hi"
    greeting = ""
    greeting = 'a "b"'
    Message(greeting, joined, empty)
end
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Code: 80 bytes
// CHECK-NEXT:      0  data 05 00 68 65 6C 6C 6F 00
// CHECK-NEXT:      8  data 04 00 61 62 63 64 00 00
// CHECK-NEXT:     16  data 00 00
// CHECK-NEXT:++main++:
// CHECK-NEXT:Main:
// CHECK-NEXT:     18  96 01 01              ENTER 257
// CHECK-NEXT:     21  AE 00 00              ADRGLB 0
// CHECK-NEXT:     24  9D                    PUSH
// CHECK-NEXT:     25  BA 02 00 68 69        LDSTR "hi"
// CHECK-NEXT:     30  BC 06                 STSTR 6
// CHECK-NEXT:     32  AE 00 00              ADRGLB 0
// CHECK-NEXT:     35  9D                    PUSH
// CHECK-NEXT:     36  BA 00 00              LDSTR ""
// CHECK-NEXT:     39  BC 06                 STSTR 6
// CHECK-NEXT:     41  AE 00 00              ADRGLB 0
// CHECK-NEXT:     44  9D                    PUSH
// CHECK-NEXT:     45  BA 05 00 61 20 22 ...  LDSTR "a \x22b\x22"
// CHECK-NEXT:     53  BC 06                 STSTR 6
// CHECK-NEXT:     55  AE 00 00              ADRGLB 0
// CHECK-NEXT:     58  9D                    PUSH
// CHECK-NEXT:     59  AA FF FE              ADRLOC -257
// CHECK-NEXT:     62  CD                    SWAP
// CHECK-NEXT:     63  BC FF                 STSTR 255
// CHECK-NEXT:     65  9D                    PUSH
// CHECK-NEXT:     66  AE 08 00              ADRGLB 8
// CHECK-NEXT:     69  BE FF                 CATSTR 255
// CHECK-NEXT:     71  9D                    PUSH
// CHECK-NEXT:     72  AE 0E 00              ADRGLB 14
// CHECK-NEXT:     75  BE FF                 CATSTR 255
// CHECK-NEXT:     77  FA B5                 CMDX 949 Message
// CHECK-NEXT:     79  97                    RET
// CHECK-NOT:{{.}}
