#if 0
"not closed
  @ 12ab _FOO_ <key
$ #endif in a "$" line
"#endif" in a string
/* #endif in a comment */
// #endif in a line comment
#  if 1
#  else
#  endif
#else
#message "else part"
#endif
#if 1
#message "then part"
#else
"not closed
  @ 12ab _FOO_ `
$ #endif
#endif
#message "after"
#ifdef NOPE
$ "not closed
#endif
#message "end"
// Nothing lexical is reported in skipped text, also after a compiled #else
// and in the token a false #if condition reads past its end; strings and
// comments hide "#", and a "$" line is skipped whole.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --match-full-lines --strict-whitespace
// CHECK:Compiling...
// CHECK-NEXT:Note    0007  (12,10)    Message directive: else part
// CHECK-NEXT:Note    0007  (15,10)    Message directive: then part
// CHECK-NEXT:Note    0007  (21,10)    Message directive: after
// CHECK-NEXT:Note    0007  (25,10)    Message directive: end
// CHECK-NEXT:Writing output to file '{{.*}}prog.mac'
// CHECK-NOT:{{.}}
