integer total = 5, spare
string title[20] = "map"
register regs

proc Main()
  integer k
  k = total
end

public proc Shown()
  total = 1
end

keydef Editing
  <F2>  total = total + 1
  <F5>  BegFile()
end

<F3>  spare = 3
<F4>  BegLine()
<F3>  spare = 4

proc ThisNameHasExactlyFortyCharactersInAllOfIt()
  spare = 2
end

proc ThisNameHasSixtyFourCharactersWhichIsTheLongestAnIdentifierCanBe()
  title = "x"
end
// The map file lists every body with its code and stack size, then the
// summary; CmdMap only in internal mode. Names of 33 to 65 characters stand
// whole. Key tables follow the bodies, the unnamed one first; the code key
// bodies leave in the image counts towards "KeyDef:" (a body that is one
// command leaves none, nor one dropped as a duplicate). Lines end in CR LF (shown as "~").
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 1 %vxmc -q -m prog.s | FileCheck %s --check-prefix=CON
// RUN: tr '\r' '~' < prog.map | FileCheck %s --match-full-lines --strict-whitespace
// RUN: test -s prog.mac
// CON:Duplicate key defined... ignored
// CHECK:Map file of: {{.*}}[[SEP]]prog.s~
// CHECK-NEXT:~
// CHECK-NEXT:                                               Code   Stack~
// CHECK-NEXT:Proc:     Main                                   8       4~
// CHECK-NEXT:Proc:    *Shown                                  4       0~
// CHECK-NEXT:Proc:     ThisNameHasExactlyFortyCharactersInAllOfIt       5       0~
// CHECK-NEXT:Proc:     ThisNameHasSixtyFourCharactersWhichIsTheLongestAnIdentifierCanBe       9       0~
// CHECK-NEXT:KeyDef:   unnamed                               19       0~
// CHECK-NEXT:KeyDef:   Editing                               19       0~
// CHECK-NEXT:~
// CHECK-NEXT:                         *** Summary ***~
// CHECK-NEXT:~
// CHECK-NEXT:Proc:                                            26~
// CHECK-NEXT:Binary:                                           0~
// CHECK-NEXT:Publics:                                         45~
// CHECK-NEXT:KeyDef:                                          49~
// CHECK-NEXT:Menu:                                             0~
// CHECK-NEXT:Help:                                             0~
// CHECK-NEXT:Data:                                             0~
// CHECK-NEXT:Variable:                                        70~
// CHECK-NEXT:~
// CHECK-NEXT:Total                                           190~
// CHECK-NOT:{{.}}
