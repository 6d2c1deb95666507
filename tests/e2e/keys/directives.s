#warning QPEKeyName 0
keydef K
#ifdef EXTRA
  <F2> BegLine()
#endif
  <F1> BegFile()
#ifndef EXTRA
  <F3> BegLine()
#endif
  <0x1070> BegFile()
end
proc Main()
  Enable(K)
end
// Directives stand between the key assignments of a key definition, and
// the note on numeric keys that have a name can be switched off.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=CONSOLE --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=PLAIN --match-full-lines --strict-whitespace
// RUN: %exit-is 0 %vxmc -q -dEXTRA prog.s | FileCheck %s --check-prefix=CONSOLE --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=EXTRA --match-full-lines --strict-whitespace
// CONSOLE:Compiling.....
// CONSOLE-NEXT:Writing output to file '{{.*}}prog.mac'
// PLAIN:  table at 10 (named), 19 bytes
// PLAIN-NEXT:    key 1070 <F1> -> command 11 BegFile
// PLAIN-NEXT:    key 1072 <F3> -> command 5 BegLine
// EXTRA:  table at 10 (named), 19 bytes
// EXTRA-NEXT:    key 1071 <F2> -> command 5 BegLine
// EXTRA-NEXT:    key 1070 <F1> -> command 11 BegFile
