// Key trees and the key-table segment.
//
// Every key assignment leaves an action: a built-in command code, a direct
// call of a procedure, or the position of its kept body. The actions are
// collected in key trees (the unnamed default tree, and one per key
// definition), which are written once, after the whole source, as key tables
// into the key-table segment of the macro file.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "keys/key_codes.h"

// Action values of keys, command-map entries and menu items.
constexpr std::int32_t ACTION_COMMAND_LIMIT = 144;  // below: a built-in command without arguments
constexpr std::int32_t ACTION_SEQUENCE = 254;       // in a tree only: first key of a two-key sequence
constexpr std::int32_t ACTION_CODE = 256;           // and above: a code position + 256

// One key of a key tree. A tree is a list of nodes in order of insertion;
// the node of a sequence's first key carries the list of its second keys.
struct KeyNode {
  KeyNode* next = nullptr;
  KeyNode* children = nullptr;
  KeyCode key = 0;
  std::int32_t action = 0;
  std::int32_t count = 0;      // first node of a list only: the nodes in the list
  std::int32_t body_size = 0;  // code bytes of the kept body, 0 when there is none
};

// The key-table segment: a fixed buffer that never grows.
constexpr std::int32_t KEY_SEGMENT_CAPACITY = 8192;
constexpr std::uint32_t KEY_LIST_NESTED = 0x80000000u;  // value of a key that opens a list of second keys
constexpr std::uint16_t KEY_TABLE_NAMED = 0x8000;       // in a table's length word: a key definition

struct KeyState {
  std::vector<std::unique_ptr<KeyNode>> nodes;  // every node of every tree, owned here
  KeyNode* tree = nullptr;                      // the tree assignments go into: the default one, or a key definition's
  std::vector<std::uint8_t> segment;            // empty until the first table is written, then its full capacity
  std::int32_t segment_end = 0;                 // bytes of the segment in use
};
extern KeyState keys;
void reset_keys();

// A closed code body: where it starts and its size after the epilogue.
struct KeyBody {
  std::int32_t start = 0;
  std::int32_t size = 0;
};

// The action of a body just closed. A body that is one argument-less
// command or one direct call of a placed procedure is discarded and the
// command code or the procedure's position + 256 returned; any other body
// stays and its start + 256 is returned.
std::int32_t key_action(KeyBody& body);
// Takes a body's code out of the image with the references and line records
// made in it; its size becomes 0.
void discard_key_body(KeyBody& body);

// Enters body under the key or sequence into the current tree. A duplicate
// is reported at the literal's position and its body discarded.
void add_key_assignment(int column, int line, int file, const KeySequence& sequence, KeyBody& body);

// The key HelpLine, whatever its shift state.
bool is_help_line_key(KeyCode code);

// The default tree, once no key definition is being compiled.
KeyNode* key_default_tree();

// Writes a tree as a key table at the segment's end and returns the table's
// offset. A segment that cannot take it ends the run ("Out of Memory").
std::int32_t write_key_table(bool named, const KeyNode* tree);

// The bytes of the key-table segment written so far.
std::span<const std::uint8_t> key_table_segment();

// The key bound to action in tree (with size, a kept body of the same size
// and bytes counts too), KEY_NONE when none; second receives the second key
// of a sequence, else KEY_NONE.
KeyCode find_key_for_action(std::int32_t size, std::int32_t action, const KeyNode* tree, KeyCode& second);
