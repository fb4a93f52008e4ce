#include "src/persistence/SimpleEncrypt.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "src/persistence/Base64.h"
#include "src/persistence/ObfuscateHelpers.h"

using namespace FrameWork;

namespace {

class SimpleEncryptTest : public ::testing::Test {
protected:
    void TearDown() override { SimpleEncrypt::ResetStatics(); }
};

TEST_F(SimpleEncryptTest, EmptyTextStaysEmpty) {
    EXPECT_EQ(SimpleEncrypt::EncryptStr(""), "");
    EXPECT_EQ(SimpleEncrypt::DecryptStr(""), "");
}

TEST_F(SimpleEncryptTest, RoundTripsAnyText) {
    // The cipher works on bytes, so characters of several bytes need no special care. The text of
    // 20 characters is longer than two rounds of the nine-byte key.
    for (const char* text : {"a", "{\"Name\":\"default\"}", "Grüße, 世界 🎲", "0123456789abcdefghij",
                             "line\r\nbreak\0x"}) {
        EXPECT_EQ(SimpleEncrypt::DecryptStr(SimpleEncrypt::EncryptStr(text)), text) << text;
    }
}

TEST_F(SimpleEncryptTest, XorsWithTheRepeatingKeyWord) {
    EXPECT_EQ(SimpleEncrypt::KeyWord(), "qerbix472");
    // Ten zero bytes show the key itself, restarting after its ninth byte.
    std::string zeros(10, '\0');
    // XOR with zero leaves a key byte as it is. The tenth byte has index 9, and 9 % 9 = 0 takes
    // the first key byte again.
    EXPECT_EQ(*Base64::Decode(SimpleEncrypt::EncryptStr(zeros)), "qerbix472q");
}

TEST_F(SimpleEncryptTest, KeyWordIsASetting) {
    const std::string shipped = SimpleEncrypt::EncryptStr("level");
    SimpleEncrypt::SetKeyWord("other-key");
    EXPECT_NE(SimpleEncrypt::EncryptStr("level"), shipped);
    // A wrong key is not detected: the Base64 is still valid, so the call returns different bytes
    // and does not throw.
    EXPECT_NE(SimpleEncrypt::DecryptStr(shipped), "level");
    SimpleEncrypt::ResetStatics();
    EXPECT_EQ(SimpleEncrypt::DecryptStr(shipped), "level");
}

TEST_F(SimpleEncryptTest, TextThatIsNotBase64Throws) {
    // These cover a length that is not a multiple of four, characters outside the alphabet, too
    // much padding, and padding anywhere but at the end.
    for (const char* text : {"abc", "ab!d", "a===", "=abc", "YQ=a", "{\"Name\":1}"}) {
        EXPECT_THROW(SimpleEncrypt::DecryptStr(text), std::invalid_argument) << text;
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
}

TEST(Base64Test, MatchesTheStandardAlphabetWithPadding) {
    EXPECT_EQ(Base64::Encode("f"), "Zg==");
    EXPECT_EQ(Base64::Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64::Encode("foo"), "Zm9v");
    // Bytes ff fe split into the six-bit groups 63, 63 and 56, which are '/', '/' and '4', and one
    // '=' fills the block. This covers the end of the alphabet, where Base64 variants differ.
    EXPECT_EQ(Base64::Encode("\xff\xfe"), "//4=");
    EXPECT_EQ(*Base64::Decode("Zm8="), "fo");
    EXPECT_EQ(*Base64::Decode("//4="), "\xff\xfe");
}

// Editors add a final newline and some wrap long lines: blanks carry no data.
TEST(Base64Test, BlanksAndLineBreaksAreSkipped) {
    // Blanks may fall anywhere, even between the last digit and its padding.
    for (const char* text : {"Zm8=\n", "Zm8=\r\n", " Zm8=", "Zm\n8=", "Z m\t8 =", "\fZm8=\v"})
        EXPECT_EQ(Base64::Decode(text).value_or("(refused)"), "fo") << text;
    EXPECT_EQ(Base64::Decode(" \n").value_or("(refused)"), "");
    // Skipping blanks does not loosen the other rules. What remains is three characters, five
    // characters, and a text with a character outside the alphabet.
    for (const char* text : {"Zm8\n", "Zm8=\n=", "Zm!8=\n"})
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    const std::string level = SimpleEncrypt::EncryptStr("{\"Levels\":[]}");
    EXPECT_EQ(SimpleEncrypt::DecryptStr(level.substr(0, 4) + "\n" + level.substr(4) + "\n"),
              "{\"Levels\":[]}");
}

TEST(ObfuscateHelpersTest, CheckIsStableHexAndSensitiveToEveryCharacter) {
    const std::string check = ObfuscateHelpers::CreateCheck("eyJhIjoxfQ==");
    // 64 hex digits are 32 bytes, the length of a SHA-256 digest.
    ASSERT_EQ(check.size(), 64u);
    EXPECT_EQ(check.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(check, ObfuscateHelpers::CreateCheck("eyJhIjoxfQ=="));
    EXPECT_NE(check, ObfuscateHelpers::CreateCheck("eyJhIjoyfQ=="));
    // The text differs only by one '=' at the end, so the check covers the encoded form, padding
    // included.
    EXPECT_NE(check, ObfuscateHelpers::CreateCheck("eyJhIjoxfQ="));
}

TEST(ObfuscateHelpersTest, CheckIsNotThePlainDigest) {
    // SHA-256("abc"): the reordering pass must move some bytes.
    EXPECT_NE(ObfuscateHelpers::CreateCheck("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(ObfuscateHelpersTest, EncodeReplacesEachNonAsciiCharacterWithOneQuestionMark) {
    EXPECT_EQ(ObfuscateHelpers::Decode(ObfuscateHelpers::Encode("Zoë 世界!")),
              "Zo? ?"
              "?!");
    EXPECT_EQ(ObfuscateHelpers::Decode(ObfuscateHelpers::Encode("plain")), "plain");
}

}  // namespace
