// Directives inside a configuration section are handled where they stand.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=NOTE --match-full-lines
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=NARROW --match-full-lines
// RUN: %exit-is 0 %vxmc -q -dWIDE prog.s
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=WIDE --match-full-lines
config
#ifdef WIDE
  TabWidth = 8
#else
  TabWidth = 2
#endif
#message "settings read"
  Insert = 0
endconfig
// NOTE:Note    0007  (14,10)    Message directive: settings read
// NARROW:  integer 149 Insert = 0
// NARROW:  integer 155 TabWidth = 2
// WIDE:  integer 155 TabWidth = 8
