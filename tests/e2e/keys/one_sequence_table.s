<Ctrl K><B> BegFile()
// A two-key sequence: the top list holds the first key with the offset of
// its list of second keys, whose title is the first key's display text
// (shift-state byte, name, NUL) counted by its length byte.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s
// RUN: od -An -tx1 -v -j50 -N27 prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=DUMP --match-full-lines --strict-whitespace
// CHECK: 01 00 19 00 00 00 00 01 00 6b 02 09 00 00 80 03
// CHECK-NEXT: 02 4b 00 01 00 42 00 0b 00 00 00
// DUMP:Key tables: 1
// DUMP-NEXT:  table at 2 (unnamed), 25 bytes
// DUMP-NEXT:    key 026B <Ctrl K> -> second keys at 9
// DUMP-NEXT:      title "Ctrl K"
// DUMP-NEXT:      key 0042 <B> -> command 11 BegFile
