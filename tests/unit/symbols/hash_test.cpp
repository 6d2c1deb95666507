/*
 * Tests the chained hash table and the reserved-word index built on it: hashing, case folding,
 * typed keys, string ownership, removal and resizing. A test keeps its table in the fixture, which
 * destroys it afterwards; tables held in locals are destroyed by the test that made them. Many
 * checks read the table's own fields (size, count, used, ops), so they pin down when a resize
 * happens and not just that lookups still work. The last two tests build the reserved-word index
 * before they look anything up.
 */
#include "symbols/hash.h"

#include <cctype>
#include <string>

#include "symbols/reserved_words.h"
#include "test_support.h"

namespace {

class HashTest : public CompilerTest {
 protected:
  HashTable* table = nullptr;
  void TearDown() override {
    // Runs before the base fixture cleans up. A test that creates no table gets here with null, so
    // hash_destroy must accept it.
    hash_destroy(table);
    CompilerTest::TearDown();
  }
  // Passes the address of its own parameter, which is gone on return, so the table has to copy the
  // integer.
  void insert_int(const char* key, std::int32_t value) { hash_insert(table, &value, HD_INTEGER, key, HD_STRING); }
};

TEST_F(HashTest, Djb2HashesWrapAndFoldOnlyAsciiLetters) {
  // The empty string leaves the start value 5381. Each character multiplies by 33 and adds its
  // byte, so "a" gives 177573 + 97 = 177670.
  EXPECT_EQ(5381u, hash_string(""));
  EXPECT_EQ(5381u * 33u + 'a', hash_string("a"));
  // Long keys wrap modulo 2^32 without trouble.
  std::uint32_t expected = 5381;
  std::string long_key(100, 'z');
  for (char c : long_key) expected = expected * 33u + static_cast<unsigned char>(c);
  EXPECT_EQ(expected, hash_string(long_key.c_str()));
  EXPECT_EQ(hash_string("WHILE"), hash_string_nocase("while"));
  // Folding goes to upper case, as the plain hash of the capital shows. "[" comes directly after
  // "Z" in ASCII and must hash unchanged.
  EXPECT_EQ(hash_string("A_1["), hash_string_nocase("a_1["));
  // The two bytes differ by 0x20, as the two cases of an ASCII letter do, but bytes above 0x7F are
  // not folded.
  EXPECT_NE(hash_string_nocase("\xe4"), hash_string_nocase("\xc4"));
}

TEST_F(HashTest, CreateRoundsTheHintToAPowerOfTwo) {
  // A hint of 0 takes the default of 32. Others round up to a power of two, at least 2: 1 gives 2,
  // 33 gives 64, and 32 stays. Buckets are picked by masking the hash with size - 1, which needs a
  // power of two.
  struct Case {
    std::uint32_t hint, size;
  } cases[] = {{0, 32}, {1, 2}, {2, 2}, {3, 4}, {5, 8}, {32, 32}, {33, 64}, {1000, 1024}};
  for (const auto& c : cases) {
    HashTable* t = hash_create(0, c.hint);
    EXPECT_EQ(c.size, t->size) << "hint " << c.hint;
    EXPECT_EQ(0u, t->count);
    EXPECT_EQ(0u, t->used);
    hash_destroy(t);
  }
}

TEST_F(HashTest, CaseRuleFollowsTheFlag) {
  table = hash_create(HASH_NOCASE, 0);
  insert_int("while", 55);
  EXPECT_EQ(55, hash_get_int(table, "WHILE"));
  EXPECT_EQ(55, hash_get_int(table, "While"));
  insert_int("WHILE", 56);  // replaces in place
  EXPECT_EQ(1u, table->count);
  EXPECT_EQ(56, hash_get_int(table, "while"));
  // The replacement also takes over the spelling of the new key.
  EXPECT_STREQ("WHILE", hash_find(table, "while", HD_STRING)->key.u.string);

  HashTable* exact = hash_create(0, 0);
  std::int32_t one = 1;
  hash_insert(exact, &one, HD_INTEGER, "while", HD_STRING);
  EXPECT_EQ(1, hash_get_int(exact, "while"));
  // A missing key also answers 0, which is why the stored value is 1.
  EXPECT_EQ(0, hash_get_int(exact, "While"));
  hash_destroy(exact);
}

TEST_F(HashTest, KeyTypesMustMatchExactly) {
  table = hash_create(0, 0);
  std::int32_t twelve = 12;
  std::int32_t value = 7;
  hash_insert(table, &value, HD_INTEGER, &twelve, HD_INTEGER);
  // The text "12" hashes like the integer 12 but is another key.
  EXPECT_EQ(hash_string("12"), hash_find(table, &twelve, HD_INTEGER)->hash);
  // This lookup computes the same hash and reaches the same bucket, so the key type has to reject
  // the entry.
  EXPECT_EQ(nullptr, hash_find(table, "12", HD_STRING));
  EXPECT_EQ(nullptr, hash_find(table, "12", HD_POINTER));

  const char* name = "name";
  hash_insert(table, &value, HD_INTEGER, name, HD_POINTER);
  EXPECT_NE(nullptr, hash_find(table, "name", HD_POINTER));  // compared by text, not address
  EXPECT_EQ(nullptr, hash_find(table, "name", HD_STRING));
  std::int32_t minus = -5;
  hash_insert(table, &value, HD_INTEGER, &minus, HD_INTEGER);
  EXPECT_EQ(hash_string("-5"), hash_find(table, &minus, HD_INTEGER)->hash);
}

TEST_F(HashTest, DuplicatesCoexistAndTheNewerIsFoundFirst) {
  table = hash_create(HASH_DUPLICATES, 0);
  insert_int("x", 1);
  insert_int("x", 2);
  EXPECT_EQ(2u, table->count);
  EXPECT_EQ(2, hash_get_int(table, "x"));
  // Removes one entry, the newer, which uncovers the older one.
  EXPECT_EQ(1, hash_remove(table, "x", HD_STRING));
  EXPECT_EQ(1, hash_get_int(table, "x"));
}

TEST_F(HashTest, StringsAreOwnedOnlyWhenCopied) {
  table = hash_create(0, 0);
  char key[] = "key";
  char value[] = "value";
  hash_insert(table, value, HD_STRING, key, HD_STRING);
  key[0] = 'K';
  value[0] = 'V';
  EXPECT_EQ(std::optional<std::string>("value"), hash_get_string(table, "key"));
  // Replacing an entry with its own strings must not read released memory.
  HashEntry* e = hash_find(table, "key", HD_STRING);
  // Both arguments point into the entry being replaced, so they must be copied before its old
  // strings are released.
  hash_insert(table, e->value.u.string, HD_STRING, e->key.u.string, HD_STRING);
  EXPECT_EQ(std::optional<std::string>("value"), hash_get_string(table, "key"));

  hash_insert(table, value, HD_POINTER, "ptr", HD_STRING);
  // Compares addresses, not text: an HD_POINTER value is stored as the caller's pointer.
  EXPECT_EQ(value, hash_find(table, "ptr", HD_STRING)->value.u.string);
  EXPECT_FALSE(hash_get_string(table, "ptr").has_value());  // a pointer value is neither kind
  EXPECT_EQ(0, hash_get_int(table, "ptr"));
}

TEST_F(HashTest, GetConvertsBetweenIntegersAndText) {
  table = hash_create(0, 0);
  hash_insert(table, " -42", HD_STRING, "s", HD_STRING);
  // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an int
  // literal.
  insert_int("i", -2147483647 - 1);
  EXPECT_EQ(-42, hash_get_int(table, "s"));
  EXPECT_EQ(std::optional<std::string>("-2147483648"), hash_get_string(table, "i"));
  EXPECT_EQ(0, hash_get_int(table, "absent"));
  EXPECT_FALSE(hash_get_string(table, "absent").has_value());
}

TEST_F(HashTest, RemoveKeepsUsedInStep) {
  table = hash_create(0, 2);  // two buckets: chains form at once
  // The hashes run from 177670 for "a" to 177673 for "d", so a and c share bucket 0 while b and d
  // share bucket 1.
  insert_int("a", 1);
  insert_int("b", 2);
  insert_int("c", 3);
  insert_int("d", 4);
  ASSERT_EQ(4u, table->count);
  ASSERT_EQ(2u, table->used);
  // "e" hashes to 177674, also bucket 0, so this miss walks an occupied chain and must leave it
  // intact.
  EXPECT_EQ(0, hash_remove(table, "e", HD_STRING));
  // Remove every entry of one bucket: used drops only with the last of them.
  std::uint32_t bucket = hash_string("a") & 1;
  std::string same_bucket;
  for (const char* k : {"a", "b", "c", "d"}) {
    if ((hash_string(k) & 1) == bucket) same_bucket += k;
  }
  ASSERT_GE(same_bucket.size(), 2u);
  for (std::size_t i = 0; i < same_bucket.size(); ++i) {
    char k[2] = {same_bucket[i], 0};
    EXPECT_EQ(1, hash_remove(table, k, HD_STRING));
    // With "ac", used is still 2 after a is removed and falls to 1 with c.
    EXPECT_EQ(i + 1 == same_bucket.size() ? 1u : 2u, table->used) << k;
  }
  EXPECT_EQ(4u - same_bucket.size(), table->count);
}

// The size check runs on every 17th mutating call of a small table, grows
// at 1.1 entries a bucket and shrinks to no fewer than 32 buckets.
TEST_F(HashTest, ResizeArithmetic) {
  table = hash_create(0, 0);
  char key[16];
  for (int i = 1; i <= 52; ++i) {
    std::snprintf(key, sizeof key, "k%d", i);
    insert_int(key, i);
    // The first insert is not counted, so checks fall on inserts 18, 35 and 52. An insert checks
    // before it adds its entry: insert 35 sees 34 entries, one short of growing 32 buckets, and
    // insert 52 sees 51 and doubles the table.
    if (i == 51) {
      EXPECT_EQ(32u, table->size);
    }
  }
  EXPECT_EQ(64u, table->size);
  EXPECT_EQ(52u, table->count);
  EXPECT_EQ(0u, table->ops);
  for (int i = 1; i <= 52; ++i) {
    std::snprintf(key, sizeof key, "k%d", i);
    EXPECT_EQ(i, hash_get_int(table, key));
  }
  // Shrinking: at the 17th removal 35 entries remain, below 64 - 6, so the
  // table halves; it never goes below 32.
  for (int i = 1; i <= 16; ++i) {
    std::snprintf(key, sizeof key, "k%d", i);
    hash_remove(table, key, HD_STRING);
  }
  EXPECT_EQ(64u, table->size);
  hash_remove(table, "k17", HD_STRING);
  EXPECT_EQ(32u, table->size);
  for (int i = 18; i <= 52; ++i) {
    std::snprintf(key, sizeof key, "k%d", i);
    EXPECT_EQ(i, hash_get_int(table, key));
    hash_remove(table, key, HD_STRING);
  }
  EXPECT_EQ(32u, table->size);
  EXPECT_EQ(0u, table->count);
  EXPECT_EQ(0u, table->used);
}

// The check proper runs once ops passes size / 16 (at least 16); the first
// insert into an empty table does not count.
TEST_F(HashTest, SizeCheckCountsMutatingCalls) {
  struct Case {
    std::uint32_t hint, threshold;
  } cases[] = {{0, 16}, {256, 16}, {512, 32}, {1024, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hint);
    hash_destroy(table);
    table = hash_create(0, c.hint);
    const std::uint32_t size = table->size;
    char key[16];
    // For 512 buckets, 33 inserts bring ops to 32, which is the threshold but not past it. The
    // next insert passes it and resets ops.
    for (std::uint32_t i = 1; i <= c.threshold + 1; ++i) {
      std::snprintf(key, sizeof key, "k%u", i);
      insert_int(key, 1);
    }
    EXPECT_EQ(c.threshold, table->ops);
    insert_int("one more", 1);
    EXPECT_EQ(0u, table->ops);  // checked, nothing to do at this load
    EXPECT_EQ(size, table->size);
  }
}

// Growth needs size + size / 10 entries, shrinking at most size - size / 10.
TEST_F(HashTest, SizeCheckLoadBoundaries) {
  auto size_after_check = [this](std::uint32_t hint, int entries, int mode) {
    hash_destroy(table);
    table = hash_create(0, hint);
    char key[16];
    for (int i = 0; i < entries; ++i) {
      std::snprintf(key, sizeof key, "k%d", i);
      // These inserts run checks too, but none resizes the table before the direct call below.
      // With 35 entries in 32 buckets, the check at insert 35 still saw 34.
      insert_int(key, i);
    }
    table->ops = 16;  // the next call runs the check proper
    hash_check_size(table, mode);
    EXPECT_EQ(0u, table->ops);
    EXPECT_EQ(static_cast<std::uint32_t>(entries), table->count);
    for (int i = 0; i < entries; ++i) {
      std::snprintf(key, sizeof key, "k%d", i);
      EXPECT_EQ(i, hash_get_int(table, key));
    }
    return table->size;
  };
  // Integer division drops the fraction: 32 buckets grow at 32 + 3 = 35 entries, and 64 shrink at
  // 64 - 6 = 58.
  EXPECT_EQ(32u, size_after_check(0, 34, HASH_GROW));
  EXPECT_EQ(64u, size_after_check(0, 35, HASH_GROW));
  EXPECT_EQ(64u, size_after_check(64, 59, HASH_SHRINK));
  EXPECT_EQ(32u, size_after_check(64, 58, HASH_SHRINK));
  EXPECT_EQ(32u, size_after_check(32, 1, HASH_SHRINK));  // never below 32
  EXPECT_EQ(32u, size_after_check(16, 17, HASH_GROW));   // doubled, 32 is allowed
  EXPECT_EQ(8u, size_after_check(8, 100, HASH_GROW));    // doubling gives only 16
}

TEST_F(HashTest, SmallTablesNeverResize) {
  table = hash_create(0, 8);
  char key[16];
  for (int i = 0; i < 200; ++i) {
    std::snprintf(key, sizeof key, "k%d", i);
    insert_int(key, i);
  }
  EXPECT_EQ(8u, table->size);  // doubling 8 or 16 gives fewer than 32
  EXPECT_EQ(199, hash_get_int(table, "k199"));
}

TEST_F(HashTest, ResizeKeepsEveryEntryOfLargeTables) {
  table = hash_create(0, 0);
  char key[16];
  for (int i = 0; i < 5000; ++i) {
    std::snprintf(key, sizeof key, "n%d", i);
    insert_int(key, i);
  }
  // 4096 buckets grow from 4096 + 409 = 4505 entries, and 8192 not before 9011, so 5000 entries
  // end here.
  EXPECT_EQ(8192u, table->size);
  std::uint32_t used = 0;
  std::uint32_t count = 0;
  for (std::uint32_t b = 0; b < table->size; ++b) {
    if (table->tab[b] != nullptr) used++;
    for (HashEntry* e = table->tab[b]; e != nullptr; e = e->next) {
      count++;
      // Every resize must move entries to the bucket the new mask selects, or lookups would search
      // the wrong chain.
      EXPECT_EQ(b, e->hash & (table->size - 1));
    }
  }
  EXPECT_EQ(table->used, used);
  EXPECT_EQ(5000u, count);
}

TEST_F(HashTest, ReservedIndexEndsWith64Buckets) {
  build_reserved_index();
  EXPECT_EQ(64u, reserved_words.index->size);
  // 66 entries stay below the 70 at which 64 buckets would double.
  EXPECT_EQ(66u, reserved_words.index->count);
  struct Case {
    const char* word;
    int code;
  } cases[] = {{"endif", 53},     {"ENDIF", 53}, {"Endif", 53},  {"mod", 6}, {"In", 22},
               {"protected", 86}, {"endifx", 0}, {"defined", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(c.code, reserved_word_code(c.word)) << c.word;
  // "defined" is a word only between this call and the removal, which must leave the other 66 in
  // place.
  reserved_add_defined();
  EXPECT_EQ(87, reserved_word_code("Defined"));
  reserved_remove_defined();
  EXPECT_EQ(0, reserved_word_code("defined"));
  EXPECT_EQ(66u, reserved_words.index->count);
  EXPECT_EQ("endwhile", reserved_word_text(82));
  EXPECT_EQ("", reserved_word_text(1));
}

// The classification answers from the word table; it must agree with the
// index for every word in every letter case and for the names around them.
TEST_F(HashTest, ClassificationAgreesWithTheIndex) {
  build_reserved_index();
  const ReservedWord* words = reserved_word_table();
  for (int i = 0; i < RESERVED_WORD_COUNT; ++i) {
    const std::string word(words[i].text);
    std::string upper = word, mixed = word;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    mixed[0] = upper[0];
    std::string changed_last = word;
    // Steps the last letter to a neighbour, as "endif" to "endig"; "z" steps back so that it stays
    // a letter.
    changed_last.back() = changed_last.back() == 'z' ? 'y' : static_cast<char>(changed_last.back() + 1);
    for (const std::string& name :
         {word, upper, mixed, word + "s", word.substr(0, word.size() - 1), changed_last, "_" + word}) {
      // A near miss may itself be a word, so the index gives the expected answer and not a fixed
      // 0. Both sides answer 0 for a name that is no word.
      EXPECT_EQ(reserved_word_code(name), hash_get_int(reserved_words.index, name.c_str())) << name;
    }
    EXPECT_EQ(reserved_word_code(upper), words[i].code);
  }
  // The view's length includes the null character. The index cannot be asked about this name,
  // because a C string would stop at the null.
  EXPECT_EQ(reserved_word_code(std::string_view("end\0", 4)), 0);
}

}  // namespace
