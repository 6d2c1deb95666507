// Key assignments, key definitions (`keydef`) and command maps (`cmdmap`).
//
// A key assignment is a key literal at the start of a line followed by its
// body; its action goes into the current key tree. A key definition is a
// named set of assignments with a tree of its own. A command map binds
// built-in command codes to actions and is laid down as a record in the
// image.
#pragma once

// <key> [<key>] statements   (or a string expression for HelpLine)
void compile_key_assignment();
// keydef name { key assignment } end [name]
void compile_keydef();
// cmdmap name { option = value } { "[" command "]" statements } end [name]
void compile_cmdmap();
