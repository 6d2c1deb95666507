/*
 * Collects the actions of key assignments in linked trees and turns a tree into bytes of a fixed
 * segment. A closed code body passes through key_action, which reduces it to a command number or a
 * code position, and then through find_or_add into the list at keys.tree, one level deeper for a
 * two-key sequence. write_key_table serialises a tree at keys.segment_end, while
 * find_key_for_action searches a tree the other way, from action to key. The functions share the
 * global keys, which owns nodes and segment, so node pointers do not survive reset_keys.
 */
#include "keys/key_tables.h"

#include <cstring>
#include <span>
#include <string>

#include "codegen/code_buffer.h"
#include "codegen/fixups.h"
#include "driver/diagnostics.h"
#include "output/debug_info.h"

KeyState keys;

void reset_keys() { keys = {}; }

namespace {

constexpr KeyCode HELP_LINE_KEY = 0x100E;
constexpr std::int32_t KEY_TABLE_HEAD = 4;  // length word and a zero word
constexpr std::int32_t EMPTY_KEY_LIST = 4;  // written for an empty tree

// Joins two code bytes, low byte first, and sign-extends them: FE FF gives -2. key_action depends
// on the sign to leave calls with a negative operand alone.
std::int32_t code_word(std::int32_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(code_byte_at(at) | (code_byte_at(at + 1) << 8)));
}

// Finds key in the list at head, or appends it with action. Fails (nullptr)
// when the key is there with another action.
KeyNode* find_or_add(KeyNode*& head, KeyCode key, std::int32_t action, std::int32_t body_size) {
  KeyNode** link = &head;
  for (KeyNode* node = head; node != nullptr; node = node->next) {
    // Binding a key again to the same action is accepted. This also lets sequences share a first
    // key, since its node carries ACTION_SEQUENCE each time; a first key already bound to a plain
    // action fails.
    if (node->key == key) return node->action == action ? node : nullptr;
    link = &node->next;
  }
  keys.nodes.push_back(std::make_unique<KeyNode>());
  KeyNode* node = keys.nodes.back().get();
  node->key = key;
  node->action = action;
  node->body_size = body_size;
  *link = node;
  // Must follow the store through link: for an empty list head is null until then, and the count
  // lives in the first node.
  ++head->count;
  return node;
}

// Room for n more bytes at the segment's end; a full segment ends the run.
std::uint8_t* segment_room(std::int32_t n) {
  if (n > KEY_SEGMENT_CAPACITY - keys.segment_end) report_out_of_memory();
  // The pointer stays valid across later calls because the buffer has its full capacity from the
  // first table on.
  std::uint8_t* at = keys.segment.data() + keys.segment_end;
  keys.segment_end += n;
  return at;
}

void put16(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v & 0xFF);
  at[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void put32(std::uint8_t* at, std::uint32_t v) {
  put16(at, v & 0xFFFF);
  put16(at + 2, v >> 16);
}

// One key list at the segment's end: title, count, keys, values; the lists
// of second keys follow, each written when its parent entry is reached.
// Offsets of nested lists count from the table's list area at list_base.
void write_key_list(const KeyNode* list, std::int32_t list_base, KeyCode title_key) {
  // An empty tree still gets a title length of 0 and a count of 0, plus one more zero byte.
  if (list == nullptr) {
    std::memset(segment_room(EMPTY_KEY_LIST), 0, EMPTY_KEY_LIST);
    return;
  }
  std::string title;
  if (title_key != KEY_NONE) key_sequence_text(title_key, KEY_NONE, title);
  // The length byte counts what follows it: the text and its NUL.
  std::int32_t t = title.empty() ? 0 : static_cast<std::int32_t>(title.size()) + 1;
  std::int32_t n = list->count;
  // Six bytes per entry, two for the key and four for its value: three keys without a title take 1
  // + 0 + 2 + 18 = 21 bytes. The whole list is reserved at once, so nested lists land behind it.
  std::uint8_t* at = segment_room(1 + t + 2 + 6 * n);
  *at++ = static_cast<std::uint8_t>(t);
  if (t != 0) {
    std::memcpy(at, title.data(), title.size());
    at[title.size()] = 0;
    at += t;
  }
  put16(at, static_cast<std::uint32_t>(n));
  std::int32_t keys_at = static_cast<std::int32_t>(at - keys.segment.data()) + 2;
  std::int32_t values_at = keys_at + 2 * n;
  std::int32_t i = 0;
  for (const KeyNode* node = list; node != nullptr && i < n; node = node->next, ++i) {
    put16(keys.segment.data() + keys_at + 2 * i, node->key);
    std::uint8_t* value = keys.segment.data() + values_at + 4 * i;
    if (node->children == nullptr) {
      put32(value, static_cast<std::uint32_t>(node->action));
      continue;
    }
    // Taken before the recursive call, while segment_end is still where the child list will begin.
    // With list_base 6 and segment_end 27 the value is 0x80000015.
    put32(value, KEY_LIST_NESTED + static_cast<std::uint32_t>(keys.segment_end - list_base));
    write_key_list(node->children, list_base, node->key);
  }
}

bool same_code(std::int32_t a, std::int32_t b, std::int32_t size) {
  if (a < 0 || b < 0 || a + size > code_size() || b + size > code_size()) return false;
  std::span<const std::uint8_t> image = code_image();
  return std::memcmp(image.data() + a, image.data() + b, static_cast<std::size_t>(size)) == 0;
}

}  // namespace

void discard_key_body(KeyBody& body) {
  // Makes a second discard harmless, as when key_action has already removed the body of a
  // duplicate key.
  if (body.size == 0) return;
  // Both calls use code_size() as the end of the range, so they come before the rewind. Everything
  // from body.start to the image's end goes, so the body must be the last code in it.
  fixup_disable_range(body.start - 1, code_size(), FT_GLOBAL);
  fixup_disable_range(body.start - 1, code_size(), FT_LOCAL);
  // The debugger's line records made inside the body go with it.
  debug_drop_lines_from(body.start);
  code_rewind(body.start);
  body.size = 0;
}

std::int32_t key_action(KeyBody& body) {
  std::int32_t start = body.start;
  // One command byte and RET. The command is read before the discard takes the byte out of the
  // image.
  if (body.size == 2 && code_byte_at(start) < ACTION_COMMAND_LIMIT) {
    std::int32_t command = code_byte_at(start);
    discard_key_body(body);
    return command;
  }
  // A call opcode, a two-byte target and RET. Target 48 gives action 304.
  if (body.size == 4 && code_byte_at(start) == OP_CALL && code_word(start + 1) >= 0) {
    std::int32_t target = code_word(start + 1);
    discard_key_body(body);
    return target + ACTION_CODE;
  }
  return start + ACTION_CODE;
}

void add_key_assignment(int column, int line, int file, const KeySequence& sequence, KeyBody& body) {
  if (body.size <= 1) return;  // nothing but RET: the key stays unbound
  // Has to run before body.size is read below: a reduced body has size 0 by then, and that is what
  // its node records.
  std::int32_t action = key_action(body);
  KeyNode* node = nullptr;
  if (sequence.count < 2) {
    node = find_or_add(keys.tree, sequence.keys[0], action, body.size);
  } else {
    node = find_or_add(keys.tree, sequence.keys[0], ACTION_SEQUENCE, 0);
    if (node != nullptr) node = find_or_add(node->children, sequence.keys[1], action, body.size);
  }
  if (node != nullptr) return;
  report_duplicate_key_at(column, line, file);
  discard_key_body(body);
}

// Clears just the three state bits, so 0x130E matches, while a keypad or grey flag still makes a
// different key.
bool is_help_line_key(KeyCode code) { return (code & ~KEY_STATE_MASK) == HELP_LINE_KEY; }

KeyNode* key_default_tree() { return keys.tree; }

std::int32_t write_key_table(bool named, const KeyNode* tree) {
  if (keys.segment.empty()) {
    keys.segment.assign(KEY_SEGMENT_CAPACITY, 0xFF);
    keys.segment_end = 0;
    // The segment opens with a word counting its tables, so the first table's offset is 2.
    put16(segment_room(2), 0);
  }
  std::uint8_t* base = keys.segment.data();
  put16(base, static_cast<std::uint32_t>(base[0] | (base[1] << 8)) + 1);
  std::int32_t table = keys.segment_end;
  segment_room(KEY_TABLE_HEAD);
  write_key_list(tree, table + KEY_TABLE_HEAD, KEY_NONE);
  // The length is known once all nested lists are written, so the head is filled in last. One
  // plain key gives 4 + 9 = 13, or 0x800D when named; the capacity of 8192 keeps lengths clear of
  // that flag bit.
  std::uint32_t length = static_cast<std::uint32_t>(keys.segment_end - table) | (named ? KEY_TABLE_NAMED : 0u);
  put16(keys.segment.data() + table, length);
  put16(keys.segment.data() + table + 2, 0);
  return table;
}

std::span<const std::uint8_t> key_table_segment() {
  return {keys.segment.data(), static_cast<std::size_t>(keys.segment_end)};
}

KeyCode find_key_for_action(std::int32_t size, std::int32_t action, const KeyNode* tree, KeyCode& second) {
  second = KEY_NONE;
  for (const KeyNode* node = tree; node != nullptr; node = node->next) {
    if (node->children != nullptr) {
      KeyCode ignored = KEY_NONE;
      KeyCode found = find_key_for_action(size, action, node->children, ignored);
      if (found != KEY_NONE) {
        second = found;
        return node->key;
      }
      continue;
    }
    // With a size, two kept bodies at different positions match if their bytes are equal; without
    // one, the action numbers must be equal. The first match in insertion order wins.
    bool match = size != 0 ? node->body_size == size && node->action >= ACTION_CODE && action >= ACTION_CODE &&
                                 same_code(node->action - ACTION_CODE, action - ACTION_CODE, size)
                           : node->action == action;
    if (match) return node->key;
  }
  return KEY_NONE;
}
