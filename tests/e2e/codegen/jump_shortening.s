// A jump is shortened when its displacement, counted from the displacement
// field, lies in -128..127 before the byte is saved: forward 127 becomes
// JZS +126 (the target moves one byte closer), forward 128 stays a JZ;
// backward -128 becomes JMPS, -129 stays a JMP. Each message here is its
// text plus 5 bytes.
integer flag

public proc Forward127()
    if flag
        Message("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")
    endif
end

public proc Forward128()
    if flag
        Message("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")
    endif
end

public proc Back128()
    loop
        Message("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")
    endloop
end

public proc Back129()
    loop
        Message("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")
    endloop
end
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// RUN: python3 %S/../../tools/check_jumps.py %vxmdump prog.mac
// CHECK:Publics: 5
// CHECK-NEXT:  main "++main++" at none
// CHECK-NEXT:  public "Back128" at 266
// CHECK-NEXT:  public "Back129" at 396
// CHECK-NEXT:  public "Forward127" at 4
// CHECK-NEXT:  public "Forward128" at 134
// CHECK-NEXT:Code: 528 bytes
// CHECK-NEXT:      0  data 00 00 00 00
// CHECK-NEXT:Forward127:
// CHECK-NEXT:      4  AD 00                 LDGLBB 0
// CHECK-NEXT:      6  D3 7E                 JZS -> 133
// CHECK-NEXT:      8  BA 78 00 78 78 78 ...  LDSTR "{{x+}}"
// CHECK-NEXT:    131  FA B5                 CMDX 949 Message
// CHECK-NEXT:L133:
// CHECK-NEXT:    133  97                    RET
// CHECK-NEXT:Forward128:
// CHECK-NEXT:    134  AD 00                 LDGLBB 0
// CHECK-NEXT:    136  D0 80 00              JZ -> 265
// CHECK-NEXT:    139  BA 79 00 78 78 78 ...  LDSTR "{{x+}}"
// CHECK-NEXT:    263  FA B5                 CMDX 949 Message
// CHECK-NEXT:L265:
// CHECK-NEXT:    265  97                    RET
// CHECK-NEXT:Back128:
// CHECK-NEXT:    266  BA 7A 00 78 78 78 ...  LDSTR "{{x+}}"
// CHECK-NEXT:    391  FA B5                 CMDX 949 Message
// CHECK-NEXT:    393  D1 80                 JMPS -> 266
// CHECK-NEXT:    395  97                    RET
// CHECK-NEXT:Back129:
// CHECK-NEXT:    396  BA 7B 00 78 78 78 ...  LDSTR "{{x+}}"
// CHECK-NEXT:    522  FA B5                 CMDX 949 Message
// CHECK-NEXT:    524  CE 7F FF              JMP -> 396
// CHECK-NEXT:    527  97                    RET
// CHECK-NOT:{{.}}
