// An offset that would place a procedure beyond the 32-bit address field is
// refused with a message, not wrapped, inline and in a file-backed block.
// The global puts the block's start above 0.
integer g

binary
    0x90
    proc Inline() : 2147483647
end
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s && %exit-is 2 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// RUN: printf 'integer g\nbinary ["blob.bin"]\n proc Start() : 2147483647\nend\n' > file.s && cp %S/Inputs/blob.bin .
// RUN: %exit-is 2 %vxmc -q file.s | FileCheck %s --check-prefix=FILE --match-full-lines --strict-whitespace
// RUN: not test -e file.mac
// CHECK:Compiling...
// CHECK-NEXT:Error   2227  (6,1)      'Binary' not supported in the Win32 version. 
// CHECK-NEXT:Error   2340  (8,21)     constant out of range
// FILE:Error   2340  (3,17)     constant out of range
