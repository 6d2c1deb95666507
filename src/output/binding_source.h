// The C binding: the compiled image and the key tables as the byte arrays
// of one structure, BindStuff, so that the macros can be built into a
// program. The source file is macro_name (".c"), the header header_name
// (".h"); the image is split at every public item and the key-table segment
// at every placed key definition.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Writes the .c and the .h; both stay marked delete-on-close until complete.
void write_binding_source();

// The texts of both files (the writer and tests). False, after reporting,
// when the items do not stand in increasing address order.
bool binding_texts(std::span<const std::uint8_t> code, std::span<const std::uint8_t> key_tables, std::string& source,
                   std::string& header);

// The debugger file of binding-source mode: the .c name with ".mac". It
// holds the debugger block alone and is written once the .c and the .h are
// complete.
std::string binding_debug_name();
void write_binding_debug_file();
