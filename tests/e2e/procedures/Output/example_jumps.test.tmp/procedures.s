/*
 * A small set of editing macros: counting, trimming and reporting on the
 * lines of the current file. It exercises procedures with every kind of
 * parameter, locals, loops, case, goto, forward and mutual calls, repeat
 * counts and WriteLine with mixed pieces.
 */

constant MAX_PASSES = 3

integer passes
string last_report[80] = ""

forward integer proc CountDown(integer n)
forward proc Report(string title, integer value)

// Is n odd? Walks down to 0 together with CountDown.
integer proc IsOdd(integer n)
    if n == 0
        return (0)
    endif
    return (CountDown(n - 1))
end

integer proc CountDown(integer n)
    if n <= 0
        return (1)
    endif
    return (IsOdd(n - 1))
end

// Adds step to total and keeps the largest value seen in largest.
proc Accumulate(var integer total, integer step, var integer largest)
    total = total + step
    if step > largest
        largest = step
    endif
end

// Pads text on the right with blanks up to width characters.
proc PadRight(var string text, integer width)
    while Length(text) < width
        text = text + " "
    endwhile
end

string proc Classify(integer count)
    case count
        when 0
            return ("empty")
        when 1, 2, 3
            return ("short")
        when 4..20
            return ("medium")
    endcase
    return ("long")
end

proc Report(string title, integer value)
    string line[80]

    line = title
    PadRight(line, 20)
    WriteLine(line; value:6:" "; "(", Classify(value), ")")
    last_report = line
end

// Moves the cursor over the blank columns at the start of the line.
integer proc SkipBlanks()
    integer moved = 0

    loop
        if not isWhite()
            break
        endif
        Right()
        moved = moved + 1
        if moved > 200
            goto give_up
        endif
    endloop
    return (moved)

give_up:
    Warn("line start not found after "; moved; " columns")
    return (-1)
end

proc WalkLines()
    integer total = 0, largest = 0, i, len, skipped = 0

    BegFile()
    for i = 1 to NumLines()
        len = CurrLineLen()
        if len == 0
            skipped = skipped + 1
            Down()
            continue
        endif
        Accumulate(total, len, largest)
        Down()
    endfor
    Report("characters", total)
    Report("longest line", largest)
    Report("blank lines", skipped)
end

proc Main()
    integer n = 7

    passes = 0
    repeat
        passes = passes + 1
        WalkLines()
    until passes >= MAX_PASSES

    do 2 times
        Up(3)
        Down(n)
    enddo

    for n = 10 downto 0 by 5
        if IsOdd(n)
            Message("odd: ", n)
        elseif n == 0
            Message("zero")
        else
            Message("even: ", n:4:"0")
        endif
    endfor

    if SkipBlanks() < 0
        Warn("last: ", last_report)
        halt
    endif
    Left(2)
    WordRight(n)
end
