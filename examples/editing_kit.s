/*
 * Editing helpers for columns of text: measuring a block, aligning the
 * columns of a table and reporting what was done, bound to keys. Compiled by
 * the README's first command with -m (map file) and -v (debugger
 * information):
 *
 *     ./build/vxmc -m -v examples/editing_kit.s
 *     ./build/vxmdump examples/editing_kit.mac
 *
 * The map file lists each procedure, binary block and key table with its
 * size; the debugger block names both source files.
 */
$ editing_kit.s - align and report table columns

#include ["editing_kit.inc"]

constant MAX_COLUMNS = 16

integer lines_seen, widest_line
string last_action[60] = "nothing yet"
register saved  // where the cursor stood before a helper moved it

// Walks the whole file once and records its longest line.
proc MeasureFile()
    integer width

    lines_seen = 0
    widest_line = 0
    BegFile()
    repeat
        width = CurrLineLen()
        if width > widest_line
            widest_line = width
        endif
        lines_seen = lines_seen + 1
    until not Down()
end

// A short word for a count.
string proc Describe(integer count)
    case count
        when 0
            return ("no")
        when 1
            return ("one")
        when 2..9
            return ("a few")
    endcase
    return ("many")
end

// Pads every line of the file to the widest line, so that a column block
// can be pasted at the end.
proc PadLines()
    integer missing, row = 0

    MeasureFile()
    BegFile()
    loop
        row = row + 1
        missing = widest_line - CurrLineLen()
        if missing > 0
            EndLine()
            InsertText(Format("":missing:" "))
        endif
        if not Down()
            break
        endif
    endloop
    last_action = "padded " + Describe(row) + " lines"
end

// Splits the current line at every tab and reports the column widths.
proc ShowColumns()
    integer column = 0, start = 1, i
    string line[255], cell[255]

    line = GetText(1, CurrLineLen())
    for i = 1 to Length(line) + 1
        if i > Length(line) or line[i] == "\t"
            column = column + 1
            cell = line[start..i - 1]
            Message("column ", column, ": ", DisplayWidth(cell), " wide")
            start = i + 1
            if column >= MAX_COLUMNS
                break
            endif
        endif
    endfor
    last_action = "showed " + Describe(column) + " columns"
end

public proc AlignTable()
    saved.ax = CurrLine()
    saved.bx = CurrCol()
    PadLines()
    GotoLine(saved.ax)
    GotoColumn(saved.bx)
    Message(last_action, " (", lines_seen, " lines, widest ", widest_line, ")")
end

public proc ColumnReport()
    ShowColumns()
    Message(last_action)
end

// Keys of the kit while a table is edited: F7 aligns, F8 reports, and the
// two-key sequence Ctrl K, C counts the lines seen so far.
keydef TableKeys
    <F7>            AlignTable()
    <F8>            ColumnReport()
    <Ctrl K><C>     MeasureFile()
                    Message(Describe(lines_seen), " lines")
end

// Always bound: Alt A aligns, Alt R repeats the last report, Alt T turns
// on the table keys.
<Alt A>     AlignTable()
<Alt R>     Message(last_action)
<Alt T>     Enable(TableKeys)

// The kit's menu: the keys bound above show beside the items they run.
menu KitMenu()
    title = "Table kit"
    "&Align table", AlignTable()
    "Column &report", ColumnReport()
    "", , divide
    "&Measure file", MeasureFile()
end

<Alt M>     KitMenu()

// The help screen behind the kit's keys (the editor shows it for its key list).
helpdef KeyAssignments
    title = "Table kit keys"
    "Alt A   align the table around the cursor"
    "Alt R   repeat the last report"
    "Alt T   turn on the table keys (F7, F8, Ctrl K C)"
    "Alt M   the kit's menu"
end

// Widths the kit knows, one per line, for macros that read them.
datadef KitWidths
    "8"
    "16"
    "32"
end
