integer k
constant MyKey = 0x11234
proc Main()
  k = <KeyPadEnter>
  k = <Grey5> + 1
  k = <12x>
  k = <Ctrl Shift F1>
  k = <Ctrl F1 F2>
  k = <F1 F2>
  k = <Ctrl>
  k = < >
  k = <0x1070 F1>
  k = <MyKey> + k
  k = <12>
end
<KeyPadEnter> k = 1
<F2> k = 2
// Every literal that names no key and no constant is reported with its
// text, the key word after a prefix named; the token after its ">" is read
// and compilation goes on. A numeric key with a word after it is no key,
// and draws no note. A constant's value names a key.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace --implicit-check-not=Note
// RUN: not test -e prog.mac
// CHECK:Compiling....
// CHECK-NEXT:Error   2213  (4,7)      unknown key <KeyPadEnter>
// CHECK-NEXT:Error   2213  (5,7)      unknown key <Grey5>
// CHECK-NEXT:Error   2213  (6,7)      unknown key <12x>
// CHECK-NEXT:Error   2213  (7,7)      unknown key 'Shift' in <Ctrl Shift F1>
// CHECK-NEXT:Error   2213  (8,7)      unknown key 'F1' in <Ctrl F1 F2>
// CHECK-NEXT:Error   2213  (9,7)      unknown key <F1 F2>
// CHECK-NEXT:Error   2213  (10,7)     unknown key <Ctrl>
// CHECK-NEXT:Error   2213  (11,7)     unknown key < >
// CHECK-NEXT:Error   2213  (12,7)     unknown key <0x1070 F1>
// CHECK-NEXT:Error   2213  (16,1)     unknown key <KeyPadEnter>
// CHECK-EMPTY:
