/*
 * Checks the two C texts that binding_texts makes from a code image and a key-table image: a
 * source listing the bytes as initializers, and a header giving the array sizes. Tests declare
 * global symbols with item(), and their addresses decide where each image is split. An array runs
 * from its symbol's address to the next split or the end of the image, and whatever lies before
 * the first symbol goes to the base array. Expected sizes therefore follow directly from the
 * addresses given.
 */
#include "output/binding_source.h"

#include <string>
#include <vector>

#include "symbols/symbols.h"
#include "test_support.h"

namespace {

class BindingTest : public CompilerTest {
 protected:
  // Declares the symbol without compiling anything. Call it in ascending address order within an
  // image, since an address that goes backwards ends the run.
  static Symbol* item(std::string_view name, std::int32_t kind, std::int32_t flags, std::int32_t addr) {
    bool existed = false;
    Symbol* sym = symbol_declare(existed, 0, 0, 0, DECL_GLOBAL, symbols.global_scope, name);
    sym->kind = kind;
    sym->flags = flags;
    sym->addr = addr;
    return sym;
  }
  // Each byte is its offset plus one, so an array split off at address 12 must start with 0x0d,
  // which shows a wrong split at once.
  static std::vector<std::uint8_t> bytes(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i + 1);
    return v;
  }
  std::string source, header;
};

TEST_F(BindingTest, UnitWithoutPublicsOrKeys) {
  std::vector<std::uint8_t> code = bytes(3);
  ASSERT_TRUE(binding_texts(code, {}, source, header));
  EXPECT_EQ(
      "#include \"../local.h\"\r\n#include \"bind.h\"\r\n\r\nBindStuff bind_stuff = {\r\n"
      "{\r\n  0x01, 0x02, 0x03\r\n},\r\n"
      "{\r\n},\r\n};\r\n",
      source);
  EXPECT_EQ(
      "typedef struct {\r\n    unsigned char BuiltInMacroBase[3];\r\n    unsigned char KeyDefBase[0];\r\n"
      "} BindStuff;\r\n\r\nextern BindStuff bind_stuff;\r\n",
      header);
}

// Twelve bytes make a full line; the separator after it stays only where
// more bytes follow in the image (code) or always (key tables).
TEST_F(BindingTest, LinesOfTwelveBytesAndTheirSeparators) {
  std::vector<std::uint8_t> code = bytes(25);
  std::vector<std::uint8_t> keys = bytes(24);
  item("Tail", SK_PROC, SF_PUBLIC, 12);
  // Both images split at 12: code into 12 and 25 - 12 = 13 bytes, key tables into 12 and 24 - 12 =
  // 12. Keys gets its own array without SF_PUBLIC.
  item("Keys", SK_KEYDEF, 0, 12);
  ASSERT_TRUE(binding_texts(code, keys, source, header));
  const std::string line1 = "  0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c";
  const std::string line2 = "  0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18";
  EXPECT_NE(std::string::npos, source.find("{\r\n" + line1 + ", \r\n},\r\n{\r\n" + line2 + ", \r\n  0x19\r\n},\r\n"))
      << source;
  EXPECT_NE(std::string::npos, source.find("{\r\n" + line1 + ", \r\n},\r\n{\r\n" + line2 + ", \r\n},\r\n};\r\n"))
      << source;
  EXPECT_NE(std::string::npos, header.find("BuiltInMacroBase[12];\r\n    unsigned char Tail[13];\r\n"));
  EXPECT_NE(std::string::npos, header.find("KeyDefBase[12];\r\n    unsigned char Keys[12];\r\n}"));
}

TEST_F(BindingTest, FullLastLineOfTheImageHasNoSeparator) {
  std::vector<std::uint8_t> code = bytes(12);
  ASSERT_TRUE(binding_texts(code, {}, source, header));
  EXPECT_NE(std::string::npos, source.find("0x0c\r\n},\r\n{\r\n},\r\n};"));
}

TEST_F(BindingTest, PublicAtZeroGivesAnEmptyBase) {
  std::vector<std::uint8_t> code = bytes(2);
  item("First", SK_MENU, SF_PUBLIC, 0);
  // Lies inside the two bytes of First but must not split them, as a procedure needs SF_PUBLIC to
  // get an array.
  item("NotPublic", SK_PROC, 0, 1);
  // Address -1 means the key definition was not placed, so it appears in no text.
  item("Unplaced", SK_KEYDEF, 0, -1);
  ASSERT_TRUE(binding_texts(code, {}, source, header));
  EXPECT_NE(std::string::npos, source.find("BindStuff bind_stuff = {\r\n{\r\n},\r\n{\r\n  0x01, 0x02\r\n},\r\n"));
  EXPECT_NE(std::string::npos, header.find("BuiltInMacroBase[0];\r\n    unsigned char First[2];\r\n"));
  EXPECT_EQ(std::string::npos, header.find("Unplaced"));
}

TEST_F(BindingTest, ItemsOutOfAddressOrderAreAnInternalError) {
  std::vector<std::uint8_t> code = bytes(8);
  item("B", SK_PROC, SF_PUBLIC, 6);
  item("A", SK_PROC, SF_PUBLIC, 2);
  expect_fatal(2, [&] { binding_texts(code, {}, source, header); });
  EXPECT_NE(std::string::npos, out.find("2347")) << out;
  EXPECT_NE(std::string::npos, out.find("Binding items out of address order")) << out;
}

}  // namespace
