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

proc ThisNameHasExactlyFortyCharactersInAllOfIt()
  spare = 2
end

proc ThisNameHasSixtyFourCharactersWhichIsTheLongestAnIdentifierCanBe()
  title = "x"
end
// The map file lists every body with its code and stack size, then the
// summary; CmdMap only in internal mode. Names of 33 to 65 characters stand
// whole. Lines end in CR LF (shown as "~").
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q -m prog.s > /dev/null
// RUN: tr '\r' '~' < prog.map | FileCheck %s --match-full-lines --strict-whitespace
// RUN: test -s prog.mac
// CHECK:Map file of: {{.*}}/prog.s~
// CHECK-NEXT:~
// CHECK-NEXT:                                               Code   Stack~
// CHECK-NEXT:Proc:     Main                                   8       4~
// CHECK-NEXT:Proc:    *Shown                                  4       0~
// CHECK-NEXT:Proc:     ThisNameHasExactlyFortyCharactersInAllOfIt       5       0~
// CHECK-NEXT:Proc:     ThisNameHasSixtyFourCharactersWhichIsTheLongestAnIdentifierCanBe       9       0~
// CHECK-NEXT:KeyDef:   unnamed                                8       0~
// CHECK-NEXT:~
// CHECK-NEXT:                         *** Summary ***~
// CHECK-NEXT:~
// CHECK-NEXT:Proc:                                            26~
// CHECK-NEXT:Binary:                                           0~
// CHECK-NEXT:Publics:                                         45~
// CHECK-NEXT:KeyDef:                                           8~
// CHECK-NEXT:Menu:                                             0~
// CHECK-NEXT:Help:                                             0~
// CHECK-NEXT:Data:                                             0~
// CHECK-NEXT:Variable:                                        70~
// CHECK-NEXT:~
// CHECK-NEXT:Total                                           149~
// CHECK-NOT:{{.}}
