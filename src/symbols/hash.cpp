/*
 * Chained hash table whose keys and values are typed cells, with the hash and string comparison
 * chosen at creation to be case-sensitive or not. An operation hashes the key, masks the hash down
 * to a bucket and walks that bucket's chain. Inserts and removals also drive the occasional
 * resize, which relinks existing entries from their stored hashes. Entry pointers therefore
 * survive a resize, while bucket indexes and chain predecessors do not.
 */
#include "symbols/hash.h"

#include <cstring>
#include <new>

#include "driver/diagnostics.h"
#include "source/numbers.h"
#include "symbols/letter_case.h"

namespace {

constexpr std::uint32_t DEFAULT_BUCKETS = 32;
constexpr std::uint32_t LARGEST_BUCKETS = std::uint32_t{1} << 31;

unsigned char upper(unsigned char c) { return fold_upper(c); }

int compare_exact(const char* a, const char* b) { return std::strcmp(a, b); }

// Stops at the first folded difference or at a shared NUL. A shorter string ends the loop too,
// because its NUL differs from the other's character.
int compare_nocase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char ca = upper(static_cast<unsigned char>(*a));
    unsigned char cb = upper(static_cast<unsigned char>(*b));
    if (ca != cb || ca == 0) return ca - cb;
  }
}

// Signed decimal text of an integer key, as integer keys are hashed.
void integer_text(std::int32_t value, char (&text)[16]) {
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  // Negating in unsigned arithmetic keeps the smallest value defined: -2147483648 gives magnitude
  // 2147483648. Its ten digits, sign and NUL take 12 of the 16 bytes.
  if (value < 0) magnitude = 0u - magnitude;
  char digits[16];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  int at = 0;
  if (value < 0) text[at++] = '-';
  while (n > 0) text[at++] = digits[--n];
  text[at] = 0;
}

std::int32_t read_integer(const void* source) {
  std::int32_t value;
  // Copying the bytes lets the source have any alignment.
  std::memcpy(&value, source, sizeof value);
  return value;
}

// An integer key always goes through hash_string, even in a case-insensitive table, so 12 hashes
// like the text "12"; matches keeps the two apart by type.
std::uint32_t key_hash(const HashTable* table, const void* key, std::uint8_t key_type) {
  if (key_type == HD_INTEGER) {
    char text[16];
    integer_text(read_integer(key), text);
    return hash_string(text);
  }
  return table->hash(static_cast<const char*>(key));
}

bool matches(const HashTable* table, const HashEntry* entry, std::uint32_t hash, const void* key,
             std::uint8_t key_type) {
  if (entry->key.type != key_type) return false;
  if (key_type == HD_INTEGER) return entry->key.u.integer == read_integer(key);
  // The stored hash is compared first, so the string comparison runs only when all 32 bits agree.
  // Equal text under HD_POINTER and HD_STRING still counts as two different keys.
  return entry->hash == hash && table->compare(entry->key.u.string, static_cast<const char*>(key)) == 0;
}

HashEntry** new_buckets(std::uint32_t size) {
  // The parentheses set every bucket to null, which link_entry and the chain walks depend on.
  auto* tab = new (std::nothrow) HashEntry*[size]();
  if (tab == nullptr) report_out_of_memory();
  return tab;
}

void release_datum(HashDatum& datum) {
  // Only HD_STRING text was allocated here; an HD_POINTER string belongs to the caller and is left
  // alone.
  if (datum.type == HD_STRING) delete[] datum.u.string;
  datum.u.string = nullptr;
}

void store_datum(HashDatum& datum, const void* source, std::uint8_t type) {
  datum.type = type;
  if (type == HD_INTEGER) {
    datum.u.integer = read_integer(source);
  } else if (type == HD_STRING) {
    const char* text = static_cast<const char*>(source);
    std::size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy == nullptr) report_out_of_memory();
    std::memcpy(copy, text, length + 1);
    datum.u.string = copy;
  } else {
    // Only the pointer is kept, so the caller's text must outlive its use through the entry.
    datum.u.string = static_cast<const char*>(source);
  }
}

// Links an entry at the head of its bucket, counting it as an insert does.
void link_entry(HashTable* table, HashEntry* entry, std::uint32_t index) {
  // An empty bucket leaves entry->next untouched, so the entry must arrive with a null next;
  // otherwise a stale link would join another chain.
  if (table->tab[index] == nullptr)
    table->used++;
  else
    entry->next = table->tab[index];
  table->tab[index] = entry;
  table->count++;
}

HashEntry* find_hashed(HashTable* table, std::uint32_t hash, const void* key, std::uint8_t key_type,
                       std::uint32_t& index, HashEntry*& previous) {
  // The size is a power of two, so the mask acts as a remainder: "a" hashes to 5381 * 33 + 97 =
  // 177670, which lands in bucket 6 of 32.
  index = hash & (table->size - 1);
  previous = nullptr;
  for (HashEntry* entry = table->tab[index]; entry != nullptr; entry = entry->next) {
    if (matches(table, entry, hash, key, key_type)) return entry;
    previous = entry;
  }
  // After a miss, previous would still name the chain's last entry, so it is cleared.
  previous = nullptr;
  return nullptr;
}

// The lookups by a string key, which the lexer makes for many names: one
// hash, one walk of the chain, no bookkeeping for a removal.
HashEntry* find_string(const HashTable* table, const char* key) {
  const std::uint32_t hash = table->hash(key);
  for (HashEntry* entry = table->tab[hash & (table->size - 1)]; entry != nullptr; entry = entry->next) {
    if (entry->hash == hash && entry->key.type == HD_STRING && table->compare(entry->key.u.string, key) == 0)
      return entry;
  }
  return nullptr;
}

}  // namespace

std::uint32_t hash_string(const char* text) {
  std::uint32_t value = 5381;
  // The sum wraps modulo 2^32, and the cast keeps bytes above 127 from being sign-extended.
  for (; *text != 0; ++text) value = value * 33u + static_cast<unsigned char>(*text);
  return value;
}

std::uint32_t hash_string_nocase(const char* text) {
  std::uint32_t value = 5381;
  for (; *text != 0; ++text) value = value * 33u + upper(static_cast<unsigned char>(*text));
  return value;
}

HashTable* hash_create(unsigned flags, std::uint32_t size_hint) {
  std::uint32_t size = DEFAULT_BUCKETS;
  // A hint of 33 gives 64 buckets. The upper bound ends the doubling at 2^31, where another step
  // would wrap to 0 and loop forever.
  if (size_hint != 0) {
    size = 2;
    while (size < size_hint && size < LARGEST_BUCKETS) size *= 2;
  }
  auto* table = new (std::nothrow) HashTable{};
  if (table == nullptr) report_out_of_memory();
  bool nocase = (flags & HASH_NOCASE) != 0;
  table->compare = nocase ? compare_nocase : compare_exact;
  table->hash = nocase ? hash_string_nocase : hash_string;
  table->flags = flags;
  table->size = size;
  table->tab = new_buckets(size);
  return table;
}

void hash_destroy(HashTable* table) {
  if (table == nullptr) return;
  for (std::uint32_t i = 0; i < table->size; ++i) {
    HashEntry* entry = table->tab[i];
    while (entry != nullptr) {
      // The link is read before the entry is deleted.
      HashEntry* next = entry->next;
      release_datum(entry->key);
      release_datum(entry->value);
      delete entry;
      entry = next;
    }
  }
  delete[] table->tab;
  delete table;
}

HashEntry* hash_find_at(HashTable* table, const void* key, std::uint8_t key_type, std::uint32_t& index,
                        HashEntry*& previous) {
  return find_hashed(table, key_hash(table, key, key_type), key, key_type, index, previous);
}

HashEntry* hash_find(HashTable* table, const void* key, std::uint8_t key_type) {
  std::uint32_t index;
  HashEntry* previous;
  return hash_find_at(table, key, key_type, index, previous);
}

int hash_insert(HashTable* table, const void* value, std::uint8_t value_type, const void* key, std::uint8_t key_type) {
  // The resize has to come before the index is computed, since a new size changes the mask.
  hash_check_size(table, HASH_GROW);
  std::uint32_t hash = key_hash(table, key, key_type);
  std::uint32_t index = hash & (table->size - 1);
  HashEntry* previous = nullptr;
  HashEntry* entry = nullptr;
  // With HASH_DUPLICATES no search is made, so entry stays null and a new entry is always linked.
  if ((table->flags & HASH_DUPLICATES) == 0) entry = find_hashed(table, hash, key, key_type, index, previous);
  // The new data are copied before the old are released, so a caller may
  // pass the entry's own strings.
  HashDatum new_key{};
  HashDatum new_value{};
  store_datum(new_key, key, key_type);
  store_datum(new_value, value, value_type);
  if (entry != nullptr) {
    release_datum(entry->key);
    release_datum(entry->value);
  } else {
    entry = new (std::nothrow) HashEntry{};
    if (entry == nullptr) report_out_of_memory();
    entry->hash = hash;
    link_entry(table, entry, index);
  }
  // On a replacement the key is stored again too, so a case-insensitive table takes the latest
  // spelling. The entry's hash stays valid because matching keys hash alike.
  entry->key = new_key;
  entry->value = new_value;
  return 1;
}

int hash_remove(HashTable* table, const void* key, std::uint8_t key_type) {
  std::uint32_t index;
  HashEntry* previous;
  HashEntry* entry = hash_find_at(table, key, key_type, index, previous);
  if (entry == nullptr) return 0;
  table->count--;
  if (previous != nullptr) {
    previous->next = entry->next;
  } else {
    table->tab[index] = entry->next;
    // The bucket stops counting as used only when its last entry leaves.
    if (entry->next == nullptr) table->used--;
  }
  release_datum(entry->key);
  release_datum(entry->value);
  delete entry;
  // This may replace the bucket array, so index and previous are not to be used afterwards.
  hash_check_size(table, HASH_SHRINK);
  return 1;
}

std::int32_t hash_get_int(HashTable* table, const char* key) {
  const HashEntry* entry = find_string(table, key);
  if (entry == nullptr) return 0;
  // A stored 0 and an absent key give the same result; hash_find tells them apart.
  if (entry->value.type == HD_INTEGER) return entry->value.u.integer;
  if (entry->value.type == HD_STRING) return convert_number(10, entry->value.u.string);
  return 0;
}

std::optional<std::string> hash_get_string(HashTable* table, const char* key) {
  const HashEntry* entry = find_string(table, key);
  if (entry == nullptr) return std::nullopt;
  if (entry->value.type == HD_STRING) return std::string(entry->value.u.string);
  if (entry->value.type == HD_INTEGER) {
    char text[16] = {};
    integer_text(entry->value.u.integer, text);
    return std::string(text);
  }
  return std::nullopt;
}

void hash_check_size(HashTable* table, int mode) {
  if (table->count == 0 || table->used == 0) return;
  table->ops++;
  // Up to 256 buckets the load is tested on every 17th counted call; with 1024 buckets the
  // threshold is 64, so on every 65th. Calls on an empty table are not counted.
  std::uint32_t threshold = table->size / 16;
  if (threshold < 16) threshold = 16;
  if (table->ops <= threshold) return;
  table->ops = 0;

  std::uint32_t old_size = table->size;
  std::uint32_t new_size;
  if (mode == HASH_GROW) {
    // With 32 buckets growth needs at least 35 entries (32 + 3), and shrinking from 64 needs at
    // most 58 (64 - 6).
    if (table->count < old_size + old_size / 10) return;
    new_size = old_size * 2;  // 0 past the largest size, refused below
  } else {
    if (table->count > old_size - old_size / 10) return;
    new_size = old_size / 2;
  }
  // Sizes below 32 are refused in both directions, so a table created with 8 buckets keeps them
  // however many entries it gets.
  if (new_size < DEFAULT_BUCKETS || new_size == old_size) return;

  HashEntry** old_tab = table->tab;
  table->tab = new_buckets(new_size);
  table->size = new_size;
  table->count = 0;
  table->used = 0;
  for (std::uint32_t i = 0; i < old_size; ++i) {
    HashEntry* entry = old_tab[i];
    while (entry != nullptr) {
      HashEntry* next = entry->next;
      // Cleared for link_entry, which also rebuilds count and used from zero. Linking at the head
      // reverses the order of entries that share a bucket, so which of several equal keys is found
      // first can change.
      entry->next = nullptr;
      link_entry(table, entry, entry->hash & (new_size - 1));
      entry = next;
    }
  }
  delete[] old_tab;
}
