<F1> BegFile()
// One key bound to an argument-less command leaves no code: the unnamed
// table holds the command's code as the key's action.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: od -An -tx1 -v -j26 -N8 prog.mac | FileCheck %s --check-prefix=SEGMENTS --match-full-lines --strict-whitespace
// RUN: od -An -tx1 -v -j50 -N15 prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// SEGMENTS: 0f 00 00 00 00 00 1a 00
// CHECK: 01 00 0d 00 00 00 00 01 00 70 10 0b 00 00 00
