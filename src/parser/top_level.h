// The outermost layer of the parser: the loop over a unit's top-level
// constructs.
#pragma once

// Compiles the whole input, from its first token to the end of the main
// file, handing each construct to its parser.
void compile_unit();
