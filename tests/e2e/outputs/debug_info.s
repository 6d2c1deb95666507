integer total
register glob

forward proc Later(integer x)

dll "helpers.dll"
  integer proc Outside(integer a, string b)
end

integer proc Twice(integer v)
  return(v * 2)
end

proc Later(integer x)
  integer i
  string word[8]
  register r
  r.ax = x
  i = 0
  loop
    i = i + 1
    if i > 3
      break
    endif
  endloop
  repeat
    i = i - 1
  until i == 0
  case x
    when 1, 2
      word = "small"
    otherwise
      word = "big"
  endcase
  total = Twice(i) + Outside(i, word)
end

proc Main()
  Later(glob.ax)
end
// With -v the macro file carries the debugger block: sources, procedures
// (compiled bodies only), variables (parameters and register members, not
// the register itself; none for forward or external headers) and one line
// record per header, statement, `until`, `when`, `otherwise` and `end`,
// each at an instruction start inside its procedure.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: cp %s prog.s
// RUN: %exit-is 0 %vxmc -q -v prog.s > /dev/null
// RUN: %vxmdump prog.mac | FileCheck %s --match-full-lines --strict-whitespace
// RUN: %vxmdump prog.mac | FileCheck %s --check-prefix=NONE
// NONE-NOT: OUTSIDE
// NONE-NOT: NOT AN INSTRUCTION START
// CHECK:Debugger information: {{[0-9]+}} bytes
// CHECK-NEXT:  Counts: procedures 3, local declarations 12, global declarations 11, line records 21, sources 1
// CHECK-NEXT:  Source 1: {{[0-9-]+ [0-9:]+}} "{{.*}}/prog.s"
// CHECK-NEXT:  Procedure 1 Twice: source 1, code 74..83, 1 variables from 0, result type 18, kind 2
// CHECK-NEXT:  Procedure 2 Later: source 1, code 84..191, 13 variables from 1, result type 0, kind 2
// CHECK-NEXT:  Procedure 3 Main: source 1, code 192..198, 0 variables from 14, result type 0, kind 2
// CHECK-NEXT:  Variable 0 of Twice: v, source 1, frame 12, type 18, size 0
// CHECK-NEXT:  Variable 1 of Later: x, source 1, frame 12, type 18, size 0
// CHECK-NEXT:  Variable 2 of Later: i, source 1, frame -4, type 18, size 0
// CHECK-NEXT:  Variable 3 of Later: word, source 1, frame -14, type 40, size 8
// CHECK-NEXT:  Variable 4 of Later: r.flags, source 1, frame -54, type 18, size 0
// CHECK-NEXT:  Variable 5 of Later: r.ax, source 1, frame -50, type 18, size 0
// CHECK-NEXT:  Variable 6 of Later: r.bx, source 1, frame -46, type 18, size 0
// CHECK-NEXT:  Variable 7 of Later: r.cx, source 1, frame -42, type 18, size 0
// CHECK-NEXT:  Variable 8 of Later: r.dx, source 1, frame -38, type 18, size 0
// CHECK-NEXT:  Variable 9 of Later: r.si, source 1, frame -34, type 18, size 0
// CHECK-NEXT:  Variable 10 of Later: r.di, source 1, frame -30, type 18, size 0
// CHECK-NEXT:  Variable 11 of Later: r.bp, source 1, frame -26, type 18, size 0
// CHECK-NEXT:  Variable 12 of Later: r.es, source 1, frame -22, type 18, size 0
// CHECK-NEXT:  Variable 13 of Later: r.ds, source 1, frame -18, type 18, size 0
// CHECK-NEXT:  Variable 14 global: total, source 1, image 0, type 18, size 0
// CHECK-NEXT:  Variable 15 global: glob.flags, source 1, image 4, type 18, size 0
// CHECK-NEXT:  Variable 16 global: glob.ax, source 1, image 8, type 18, size 0
// CHECK-NEXT:  Variable 17 global: glob.bx, source 1, image 12, type 18, size 0
// CHECK-NEXT:  Variable 18 global: glob.cx, source 1, image 16, type 18, size 0
// CHECK-NEXT:  Variable 19 global: glob.dx, source 1, image 20, type 18, size 0
// CHECK-NEXT:  Variable 20 global: glob.si, source 1, image 24, type 18, size 0
// CHECK-NEXT:  Variable 21 global: glob.di, source 1, image 28, type 18, size 0
// CHECK-NEXT:  Variable 22 global: glob.bp, source 1, image 32, type 18, size 0
// CHECK-NEXT:  Variable 23 global: glob.es, source 1, image 36, type 18, size 0
// CHECK-NEXT:  Variable 24 global: glob.ds, source 1, image 40, type 18, size 0
// CHECK-NEXT:  Line 10 of source 1 at 74 (0x4a): in Twice, instruction start
// CHECK-NEXT:  Line 11 of source 1 at 77 (0x4d): in Twice, instruction start
// CHECK-NEXT:  Line 12 of source 1 at 83 (0x53): in Twice, instruction start
// CHECK-NEXT:  Line 14 of source 1 at 84 (0x54): in Later, instruction start
// CHECK-NEXT:  Line 18 of source 1 at 93 (0x5d): in Later, instruction start
// CHECK-NEXT:  Line 19 of source 1 at 97 (0x61): in Later, instruction start
// CHECK-NEXT:  Line 21 of source 1 at 100 (0x64): in Later, instruction start
// CHECK-NEXT:  Line 22 of source 1 at 105 (0x69): in Later, instruction start
// CHECK-NEXT:  Line 23 of source 1 at 113 (0x71): in Later, instruction start
// CHECK-NEXT:  Line 27 of source 1 at 117 (0x75): in Later, instruction start
// CHECK-NEXT:  Line 28 of source 1 at 122 (0x7a): in Later, instruction start
// CHECK-NEXT:  Line 29 of source 1 at 126 (0x7e): in Later, instruction start
// CHECK-NEXT:  Line 30 of source 1 at 129 (0x81): in Later, instruction start
// CHECK-NEXT:  Line 31 of source 1 at 141 (0x8d): in Later, instruction start
// CHECK-NEXT:  Line 32 of source 1 at 158 (0x9e): in Later, instruction start
// CHECK-NEXT:  Line 33 of source 1 at 158 (0x9e): in Later, instruction start
// CHECK-NEXT:  Line 35 of source 1 at 170 (0xaa): in Later, instruction start
// CHECK-NEXT:  Line 36 of source 1 at 191 (0xbf): in Later, instruction start
// CHECK-NEXT:  Line 38 of source 1 at 192 (0xc0): in Main, instruction start
// CHECK-NEXT:  Line 39 of source 1 at 192 (0xc0): in Main, instruction start
// CHECK-NEXT:  Line 40 of source 1 at 198 (0xc6): in Main, instruction start
// CHECK-NOT:{{.}}
