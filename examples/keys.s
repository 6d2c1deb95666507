/*
 * A key set for the editor: cursor movement, the <Ctrl K> block commands
 * of the classic word processors, a help line, key definitions for a
 * prompt and for a pick list, and a command map that counts what the user
 * does with blocks.
 * Keys bound to a single command or a single procedure call cost no code;
 * longer bodies are compiled in place.
 */

integer block_commands

// Marks the current line as a block, or extends the block to it.
proc MarkThisLine()
    MarkLine()
    block_commands = block_commands + 1
end

// A block copy or move that counts itself.
proc CountedCopy()
    CopyBlock()
    block_commands = block_commands + 1
end

proc CountedMove()
    MoveBlock()
    block_commands = block_commands + 1
end

// Moves to the start of the block and shows how often blocks were used.
proc ShowBlockStart()
    GotoBlockBegin()
    Message("Block commands so far: ", block_commands)
end

<HelpLine>      "{F1}-Help {F2}-Save {Ctrl K}-Block {Alt X}-Exit"
<Shift HelpLine> "Shift: {Ins}-Paste {Del}-Cut"

// Cursor keys, on the grey block and on the keypad.
<CursorUp>          Up()
<CursorDown>        Down()
<CursorLeft>        Left()
<CursorRight>       Right()
<GreyCursorUp>      Up()
<GreyCursorDown>    Down()
<GreyCursorLeft>    Left()
<GreyCursorRight>   Right()
<Ctrl CursorLeft>   WordLeft()
<Ctrl CursorRight>  WordRight()
<Home>              BegLine()
<End>               EndLine()
<PgUp>              PageUp()
<PgDn>              PageDown()
<Ctrl PgDn>         EndFile()
<Ctrl PgUp>         BegFile()
<Ctrl W>            ScrollUp()
<Ctrl Z>            ScrollDown()

// Editing.
<Del>               DelChar()
<Ctrl Y>            DelLine()
<Enter>             CReturn()
<Tab>               TabRight()
<Ctrl Enter>        InsertLine()
                    BegLine()
<Alt U>             Undo()
<F2>                SaveFile()
<Alt X>             Exit()

// Block commands: <Ctrl K> then a letter.
<Ctrl K><B>         MarkBlockBegin()
<Ctrl K><L>         MarkThisLine()
<Ctrl K><C>         CopyBlock()
                    block_commands = block_commands + 1
<Ctrl K><V>         MoveBlock()
                    block_commands = block_commands + 1
<Ctrl K><Y>         DelBlock()
<Ctrl K><H>         UnMarkBlock()
<Ctrl K><Ctrl B>    ShowBlockStart()
<Ctrl Q><B>         GotoBlockBegin()

// The keys a prompt understands.
keydef PromptKeys
    <Enter>         CReturn()
    <Escape>        Exit()
    <Ctrl CursorLeft>  WordLeft()
    <Ctrl CursorRight> WordRight()
end PromptKeys

// Keys for a pick list, switched on with <Alt L>: the cursor keys pick,
// <Enter> takes the line, <Escape> leaves it.
keydef ListKeys
    <CursorUp>      Up()
    <CursorDown>    Down()
    <Enter>         MarkThisLine()
                    Exit()
    <Escape>        Exit()
end ListKeys

<Alt L>             Enable(ListKeys)

// Counts block edits made while the map is in force.
cmdmap BlockCounter
    prologue = MarkThisLine()
    keydef = PromptKeys
    flags = 1
    [CopyBlock]     CountedCopy()
    [MoveBlock]     CountedMove()
    [DelBlock]      DelBlock()
end BlockCounter
