integer count

proc Helper()
  BegLine()
  BegFile()
end

<F1>  BegFile()
<F1>  BegFile()
<F2>  Helper()
<F3>  count = count + 1
      BegLine()
<F4>
<Ctrl K><B>  BegLine()
<Ctrl K><K>  Helper()
<Ctrl K>  BegFile()
<F1>  count = 2
<F9>  Helper()
<HelpLine> "x"
<Alt HelpLine><F1> "y" + "z"
<F5><HelpLine> "Sequence help"
<Shift F6><CtrlShift F6>  count = 3
<F6>  return (count)
// Key bodies: a lone command or a direct call leaves no code; any other
// body stays. The same key bound again to the same command passes
// silently; bound to anything else, or a key that starts a sequence bound
// alone, is reported at its literal and its body dropped. An empty body
// binds nothing. HelpLine bodies are one string, even of one character,
// and a second key after HelpLine is dropped.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 1 %vxmc -q prog.s | FileCheck %s --check-prefix=CONSOLE --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// CONSOLE:Compiling....
// CONSOLE-NEXT:Warning 1106  (16,1)     Duplicate key defined... ignored
// CONSOLE-NEXT:Warning 1106  (17,1)     Duplicate key defined... ignored
// CONSOLE-NEXT:Writing output to file '{{.*}}prog.mac'
// CHECK:Key tables: 1
// CHECK-NEXT:  table at 2 (unnamed), 110 bytes
// CHECK-NEXT:    key 1070 <F1> -> command 11 BegFile
// CHECK-NEXT:    key 1071 <F2> -> code 4
// CHECK-NEXT:    key 1072 <F3> -> code 7
// CHECK-NEXT:    key 026B <Ctrl K> -> second keys at 63
// CHECK-NEXT:      title "Ctrl K"
// CHECK-NEXT:      key 0042 <B> -> command 5 BegLine
// CHECK-NEXT:      key 004B <K> -> code 4
// CHECK-NEXT:    key 1078 <F9> -> code 4
// CHECK-NEXT:    key 100E <HelpLine> -> code 15
// CHECK-NEXT:    key 140E <Alt HelpLine> -> code 20
// CHECK-NEXT:    key 1074 <F5> -> second keys at 81
// CHECK-NEXT:      title "F5"
// CHECK-NEXT:      key 100E <HelpLine> -> code 26
// CHECK-NEXT:    key 1175 <Shift F6> -> second keys at 93
// CHECK-NEXT:      title "Shift F6"
// CHECK-NEXT:      key 1375 <CtrlShift F6> -> code 43
// CHECK-NEXT:    key 1075 <F6> -> code 48
// CHECK-NEXT:Publics: 1
// CHECK-NEXT:  main "++main++" at none
// CHECK-NEXT:Code: 51 bytes
// CHECK-NEXT:      0  data 00 00 00 00
// CHECK-NEXT:default key 1071 <F2>:
// CHECK-NEXT:default key 004B <K>:
// CHECK-NEXT:default key 1078 <F9>:
// CHECK-NEXT:      4  05                    CMD 5 BegLine
// CHECK-NEXT:      5  0B                    CMD 11 BegFile
// CHECK-NEXT:      6  97                    RET
// CHECK-NEXT:default key 1072 <F3>:
// CHECK-NEXT:      7  AD 00                 LDGLBB 0
// CHECK-NEXT:      9  D6                    INC
// CHECK-NEXT:     10  B6 00                 STGLBB 0
// CHECK-NEXT:     12  05                    CMD 5 BegLine
// CHECK-NEXT:     13  97                    RET
// CHECK-NEXT:     14  97                    RET
// CHECK-NEXT:default key 100E <HelpLine>:
// CHECK-NEXT:     15  BA 01 00 78           LDSTR "x"
// CHECK-NEXT:     19  97                    RET
// CHECK-NEXT:default key 140E <Alt HelpLine>:
// CHECK-NEXT:     20  BA 02 00 79 7A        LDSTR "yz"
// CHECK-NEXT:     25  97                    RET
// CHECK-NEXT:default key 100E <HelpLine>:
// CHECK-NEXT:     26  BA 0D 00 53 65 71 ...  LDSTR "Sequence help"
// CHECK-NEXT:     42  97                    RET
// CHECK-NEXT:default key 1375 <CtrlShift F6>:
// CHECK-NEXT:     43  A6 03                 LDLITBYTE 3
// CHECK-NEXT:     45  B6 00                 STGLBB 0
// CHECK-NEXT:     47  97                    RET
// CHECK-NEXT:default key 1075 <F6>:
// CHECK-NEXT:     48  AD 00                 LDGLBB 0
// CHECK-NEXT:     50  97                    RET
