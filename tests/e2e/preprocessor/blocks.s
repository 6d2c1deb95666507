integer g
proc Main()
  case g
#ifdef WIDE
    when 1
      g = 10
#endif
    when 2
      g = 20
#ifndef WIDE
    otherwise
      g = 0
#endif
  endcase
  if g == 1
    g = 2
#ifdef WIDE
  elseif g == 3
    g = 4
#endif
  endif
  while g < 9
#if defined(WIDE)
    g = g + 2
#else
    g = g + 1
#endif
  endwhile
end
// Directives choose the alternatives of case (also before the first "when"),
// the branches of if and the bodies of loops.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q prog.s | FileCheck %s --check-prefix=CON --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=NARROW --match-full-lines --strict-whitespace
// RUN: %exit-is 0 %vxmc -q -dWIDE prog.s | FileCheck %s --check-prefix=CON --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=WIDE --match-full-lines --strict-whitespace
// CON:File: {{.*}}prog.s
// CON-NEXT:Compiling....
// CON-NEXT:Writing output to file '{{.*}}prog.mac'
// NARROW:Main:
// NARROW-NEXT:      4  AD 00                 LDGLBB 0
// NARROW-NEXT:      6  9D                    PUSH
// NARROW-NEXT:      7  CB                    DUP
// NARROW-NEXT:      8  A6 02                 LDLITBYTE 2
// NARROW-NEXT:     10  F1                    EQ
// NARROW-NEXT:     11  D3 08                 JZS -> 20
// NARROW-NEXT:     13  9C                    POP
// NARROW-NEXT:     14  A6 14                 LDLITBYTE 20
// NARROW-NEXT:     16  B6 00                 STGLBB 0
// NARROW-NEXT:     18  D1 05                 JMPS -> 24
// NARROW-NEXT:L20:
// NARROW-NEXT:     20  9C                    POP
// NARROW-NEXT:     21  A4                    LDLIT0
// NARROW-NEXT:     22  B6 00                 STGLBB 0
// NARROW-NEXT:L24:
// NARROW-NEXT:     24  AD 00                 LDGLBB 0
// NARROW-NEXT:     26  9D                    PUSH
// NARROW-NEXT:     27  A5                    LDLIT1
// NARROW-NEXT:     28  F1                    EQ
// NARROW-NEXT:     29  D3 05                 JZS -> 35
// NARROW-NEXT:     31  A6 02                 LDLITBYTE 2
// NARROW-NEXT:     33  B6 00                 STGLBB 0
// NARROW-NEXT:L35:
// NARROW-NEXT:     35  AD 00                 LDGLBB 0
// NARROW-NEXT:     37  9D                    PUSH
// NARROW-NEXT:     38  A6 09                 LDLITBYTE 9
// NARROW-NEXT:     40  E9                    LT
// NARROW-NEXT:     41  D3 08                 JZS -> 50
// NARROW-NEXT:     43  AD 00                 LDGLBB 0
// NARROW-NEXT:     45  D6                    INC
// NARROW-NEXT:     46  B6 00                 STGLBB 0
// NARROW-NEXT:     48  D1 F2                 JMPS -> 35
// NARROW-NEXT:L50:
// NARROW-NEXT:     50  97                    RET
// NARROW-NOT:{{.}}
// WIDE:Main:
// WIDE-NEXT:      4  AD 00                 LDGLBB 0
// WIDE-NEXT:      6  9D                    PUSH
// WIDE-NEXT:      7  CB                    DUP
// WIDE-NEXT:      8  A5                    LDLIT1
// WIDE-NEXT:      9  F1                    EQ
// WIDE-NEXT:     10  D3 08                 JZS -> 19
// WIDE-NEXT:     12  9C                    POP
// WIDE-NEXT:     13  A6 0A                 LDLITBYTE 10
// WIDE-NEXT:     15  B6 00                 STGLBB 0
// WIDE-NEXT:     17  D1 0F                 JMPS -> 33
// WIDE-NEXT:L19:
// WIDE-NEXT:     19  CB                    DUP
// WIDE-NEXT:     20  A6 02                 LDLITBYTE 2
// WIDE-NEXT:     22  F1                    EQ
// WIDE-NEXT:     23  D3 08                 JZS -> 32
// WIDE-NEXT:     25  9C                    POP
// WIDE-NEXT:     26  A6 14                 LDLITBYTE 20
// WIDE-NEXT:     28  B6 00                 STGLBB 0
// WIDE-NEXT:     30  D1 02                 JMPS -> 33
// WIDE-NEXT:L32:
// WIDE-NEXT:     32  9C                    POP
// WIDE-NEXT:L33:
// WIDE-NEXT:     33  AD 00                 LDGLBB 0
// WIDE-NEXT:     35  9D                    PUSH
// WIDE-NEXT:     36  A5                    LDLIT1
// WIDE-NEXT:     37  F1                    EQ
// WIDE-NEXT:     38  D3 07                 JZS -> 46
// WIDE-NEXT:     40  A6 02                 LDLITBYTE 2
// WIDE-NEXT:     42  B6 00                 STGLBB 0
// WIDE-NEXT:     44  D1 0D                 JMPS -> 58
// WIDE-NEXT:L46:
// WIDE-NEXT:     46  AD 00                 LDGLBB 0
// WIDE-NEXT:     48  9D                    PUSH
// WIDE-NEXT:     49  A6 03                 LDLITBYTE 3
// WIDE-NEXT:     51  F1                    EQ
// WIDE-NEXT:     52  D3 05                 JZS -> 58
// WIDE-NEXT:     54  A6 04                 LDLITBYTE 4
// WIDE-NEXT:     56  B6 00                 STGLBB 0
// WIDE-NEXT:L58:
// WIDE-NEXT:     58  AD 00                 LDGLBB 0
// WIDE-NEXT:     60  9D                    PUSH
// WIDE-NEXT:     61  A6 09                 LDLITBYTE 9
// WIDE-NEXT:     63  E9                    LT
// WIDE-NEXT:     64  D3 0B                 JZS -> 76
// WIDE-NEXT:     66  AD 00                 LDGLBB 0
// WIDE-NEXT:     68  9D                    PUSH
// WIDE-NEXT:     69  A6 02                 LDLITBYTE 2
// WIDE-NEXT:     71  E0                    ADD
// WIDE-NEXT:     72  B6 00                 STGLBB 0
// WIDE-NEXT:     74  D1 EF                 JMPS -> 58
// WIDE-NEXT:L76:
// WIDE-NEXT:     76  97                    RET
// WIDE-NOT:{{.}}
