integer k
integer folded = <F1> + 1
constant CtrlA = <Ctrl A>
constant Wide = 0x11234
string name[40]
proc Main()
  k = <F1>
  k = <Ctrl F1>
  k = <CtrlAltShift F1>
  k = <GreyPgUp>
  k = <KeyPad0>
  k = <a>
  k = <A>
  k = <Shift a>
  k = <Shift 1>
  k = <Shift Spacebar>
  k = <Spacebar>
  k = <Shift>
  k = <Alt>
  k = <Control>
  k = <KeyPad5>
  k = <Grey*>
  k = <CtrlShift F1>
  k = <1>
  k = <12>
  k = <0x1070>
  k = <=>
  k = <Shift é>
  k = CtrlA
  name = keyname(0)
  name = keyname(0x1000)
  name = keyname(0x101A)
  name = keyname(<CtrlShift F1>)
  name = keyname(0x900D)
  name = keyname(0x2035)
  name = keyname(0x0261 + 0x10000)
  name = keyname(<a>) + keyname(<Shift Spacebar>)
  name = keyname(k)
  k = <0x21070>
  k = <Wide>
end
// The key codes of the literal forms, as constants in code and in
// initialisers, and keyname() of constant and computed codes.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=CONSOLE --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CONSOLE:Compiling....
// CONSOLE-NEXT:Note    0005  (26,7)     QPE name for key <0x1070> is <F1>
// CONSOLE-NEXT:Note    0005  (39,7)     QPE name for key <0x21070> is <F1>
// CONSOLE-NEXT:Note    0002  (2,9)      'folded' is assigned a value but never used
// CONSOLE-NEXT:Note    0002  (5,8)      'name' is assigned a value but never used
// CONSOLE-NEXT:Writing output to file '{{.*}}prog.mac'
// The initialiser holds <F1> + 1.
// CHECK:      0  data 00 00 00 00 71 10 00 00
// CHECK:Main:
// CHECK-NEXT:     50  96 01 01              ENTER 257
// CHECK-NEXT:     53  A7 70 10              LDLITINT 4208
// CHECK-NEXT:     56  B6 00                 STGLBB 0
// CHECK-NEXT:     58  A7 70 12              LDLITINT 4720
// CHECK-NEXT:     61  B6 00                 STGLBB 0
// CHECK-NEXT:     63  A7 70 17              LDLITINT 6000
// CHECK-NEXT:     66  B6 00                 STGLBB 0
// CHECK-NEXT:     68  A8 21 90 00 00        LDLITLONG 36897
// CHECK-NEXT:     73  B6 00                 STGLBB 0
// CHECK-NEXT:     75  A7 30 20              LDLITINT 8240
// CHECK-NEXT:     78  B6 00                 STGLBB 0
// CHECK-NEXT:     80  A6 61                 LDLITBYTE 97
// CHECK-NEXT:     82  B6 00                 STGLBB 0
// CHECK-NEXT:     84  A6 41                 LDLITBYTE 65
// CHECK-NEXT:     86  B6 00                 STGLBB 0
// CHECK-NEXT:     88  A6 41                 LDLITBYTE 65
// CHECK-NEXT:     90  B6 00                 STGLBB 0
// CHECK-NEXT:     92  A6 21                 LDLITBYTE 33
// CHECK-NEXT:     94  B6 00                 STGLBB 0
// CHECK-NEXT:     96  A7 20 01              LDLITINT 288
// CHECK-NEXT:     99  B6 00                 STGLBB 0
// CHECK-NEXT:    101  A6 20                 LDLITBYTE 32
// CHECK-NEXT:    103  B6 00                 STGLBB 0
// CHECK-NEXT:    105  A7 10 11              LDLITINT 4368
// CHECK-NEXT:    108  B6 00                 STGLBB 0
// CHECK-NEXT:    110  A7 12 14              LDLITINT 5138
// CHECK-NEXT:    113  B6 00                 STGLBB 0
// CHECK-NEXT:    115  A7 11 10              LDLITINT 4113
// CHECK-NEXT:    118  B6 00                 STGLBB 0
// CHECK-NEXT:    120  A7 35 20              LDLITINT 8245
// CHECK-NEXT:    123  B6 00                 STGLBB 0
// CHECK-NEXT:    125  A8 2A 80 00 00        LDLITLONG 32810
// CHECK-NEXT:    130  B6 00                 STGLBB 0
// CHECK-NEXT:    132  A7 70 13              LDLITINT 4976
// CHECK-NEXT:    135  B6 00                 STGLBB 0
// CHECK-NEXT:    137  A6 31                 LDLITBYTE 49
// CHECK-NEXT:    139  B6 00                 STGLBB 0
// CHECK-NEXT:    141  A6 0C                 LDLITBYTE 12
// CHECK-NEXT:    143  B6 00                 STGLBB 0
// CHECK-NEXT:    145  A7 70 10              LDLITINT 4208
// CHECK-NEXT:    148  B6 00                 STGLBB 0
// CHECK-NEXT:    150  A6 3D                 LDLITBYTE 61
// CHECK-NEXT:    152  B6 00                 STGLBB 0
// CHECK-NEXT:    154  A7 E9 01              LDLITINT 489
// CHECK-NEXT:    157  B6 00                 STGLBB 0
// CHECK-NEXT:    159  A7 61 02              LDLITINT 609
// CHECK-NEXT:    162  B6 00                 STGLBB 0
// CHECK-NEXT:    164  AE 08 00              ADRGLB 8
// CHECK-NEXT:    167  9D                    PUSH
// CHECK-NEXT:    168  BA 00 00              LDSTR ""
// CHECK-NEXT:    171  BC 28                 STSTR 40
// CHECK-NEXT:    173  AE 08 00              ADRGLB 8
// CHECK-NEXT:    176  9D                    PUSH
// CHECK-NEXT:    177  BA 05 00 42 72 65 ...  LDSTR "Break"
// CHECK-NEXT:    185  BC 28                 STSTR 40
// CHECK-NEXT:    187  AE 08 00              ADRGLB 8
// CHECK-NEXT:    190  9D                    PUSH
// CHECK-NEXT:    191  BA 06 00 30 78 31 ...  LDSTR "0x101a"
// CHECK-NEXT:    200  BC 28                 STSTR 40
// CHECK-NEXT:    202  AE 08 00              ADRGLB 8
// CHECK-NEXT:    205  9D                    PUSH
// CHECK-NEXT:    206  BA 0C 00 43 74 72 ...  LDSTR "CtrlShift F1"
// CHECK-NEXT:    221  BC 28                 STSTR 40
// CHECK-NEXT:    223  AE 08 00              ADRGLB 8
// CHECK-NEXT:    226  9D                    PUSH
// CHECK-NEXT:    227  BA 09 00 47 72 65 ...  LDSTR "GreyEnter"
// CHECK-NEXT:    239  BC 28                 STSTR 40
// CHECK-NEXT:    241  AE 08 00              ADRGLB 8
// CHECK-NEXT:    244  9D                    PUSH
// CHECK-NEXT:    245  BA 07 00 4B 65 79 ...  LDSTR "KeyPad5"
// CHECK-NEXT:    255  BC 28                 STSTR 40
// CHECK-NEXT:    257  AE 08 00              ADRGLB 8
// CHECK-NEXT:    260  9D                    PUSH
// CHECK-NEXT:    261  BA 06 00 43 74 72 ...  LDSTR "Ctrl A"
// CHECK-NEXT:    270  BC 28                 STSTR 40
// CHECK-NEXT:    272  AE 08 00              ADRGLB 8
// CHECK-NEXT:    275  9D                    PUSH
// CHECK-NEXT:    276  BA 0F 00 61 53 68 ...  LDSTR "aShift Spacebar"
// CHECK-NEXT:    294  BC 28                 STSTR 40
// CHECK-NEXT:    296  AE 08 00              ADRGLB 8
// CHECK-NEXT:    299  9D                    PUSH
// CHECK-NEXT:    300  AD 00                 LDGLBB 0
// CHECK-NEXT:    302  9F                    PUSHINT
// CHECK-NEXT:    303  AA FF FE              ADRLOC -257
// CHECK-NEXT:    306  9D                    PUSH
// CHECK-NEXT:    307  FA 41                 CMDX 833 KeyName
// CHECK-NEXT:    309  BC 28                 STSTR 40
// CHECK-NEXT:    311  A7 70 10              LDLITINT 4208
// CHECK-NEXT:    314  B6 00                 STGLBB 0
// CHECK-NEXT:    316  A7 34 12              LDLITINT 4660
// CHECK-NEXT:    319  B6 00                 STGLBB 0
// CHECK-NEXT:    321  97                    RET
