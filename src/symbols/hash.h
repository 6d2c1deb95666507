// A generic chained hash table whose keys and values are small typed cells.
//
// Entries keep the full 32-bit hash of their key, so a resize relinks them
// without hashing again and a string comparison only runs on a likely match.
// The table owns its entries, its bucket array and every HD_STRING datum; it
// never owns an HD_POINTER string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Datum types; bit-like values, 3 is not used.
enum : std::uint8_t {
  HD_POINTER = 1,  // the caller's string, not copied
  HD_INTEGER = 2,  // a 32-bit integer, copied
  HD_STRING = 4,   // a copy of the caller's string, released with the entry
};

// Table flags.
enum : unsigned {
  HASH_NOCASE = 1,      // keys match without regard to ASCII letter case
  HASH_DUPLICATES = 2,  // inserts never replace, equal keys may coexist
};

// Modes of the size check.
enum : int { HASH_GROW = 0, HASH_SHRINK = 1 };

struct HashDatum {
  union {
    const char* string;  // HD_POINTER, HD_STRING
    std::int32_t integer;
  } u;
  std::uint8_t type;
};

struct HashEntry {
  HashEntry* next;     // next entry of the same bucket
  std::uint32_t hash;  // full hash of the key
  HashDatum key;
  HashDatum value;
};

struct HashTable {
  int (*compare)(const char* a, const char* b);  // 0 when equal
  std::uint32_t (*hash)(const char* text);
  unsigned flags;
  std::uint32_t size;   // buckets, a power of two
  std::uint32_t count;  // entries
  std::uint32_t used;   // buckets with a non-empty chain
  std::uint32_t ops;    // mutating calls since the last size check
  HashEntry** tab;
};

// djb2 over the bytes up to the NUL; the nocase form hashes upper-cased bytes.
std::uint32_t hash_string(const char* text);
std::uint32_t hash_string_nocase(const char* text);

// size_hint 0 gives 32 buckets, otherwise the smallest power of two that is
// at least the hint and at least 2.
HashTable* hash_create(unsigned flags, std::uint32_t size_hint);
void hash_destroy(HashTable* table);

// value and key point at the datum source: a 32-bit integer for HD_INTEGER,
// the string itself for the string types. Returns 1.
int hash_insert(HashTable* table, const void* value, std::uint8_t value_type, const void* key, std::uint8_t key_type);
HashEntry* hash_find(HashTable* table, const void* key, std::uint8_t key_type);
// As hash_find, and gives the bucket index and the predecessor in the chain
// (nullptr when the entry heads it).
HashEntry* hash_find_at(HashTable* table, const void* key, std::uint8_t key_type, std::uint32_t& index,
                        HashEntry*& previous);
int hash_remove(HashTable* table, const void* key, std::uint8_t key_type);

// Lookups by an HD_STRING key. hash_get_int gives an integer value as is and
// converts a string value as a decimal number; 0 when absent. hash_get_string
// gives a copy of a string value and formats an integer value as decimal
// text; nothing when absent or of neither kind.
std::int32_t hash_get_int(HashTable* table, const char* key);
std::optional<std::string> hash_get_string(HashTable* table, const char* key);

// Resizes the table when its load asks for it; runs its test only on every
// (threshold + 1)-th mutating call.
void hash_check_size(HashTable* table, int mode);
