/*
 * Checks how stored JSON files are read, limited and, when unusable, moved aside. ReadText returns
 * the bytes of a regular file within a size limit, nothing for a missing file, and throws for the
 * rest; LimitError and Parse add a limit on nesting. KeepAside moves a bad file to a numbered name
 * next to it and keeps a short history of distinct copies. The last test covers JsonInteger, which
 * gives a number only if the wanted type holds it exactly.
 */
#include "engine/platform/JsonFile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/JsonNumbers.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Returns the message of the error thrown, or an empty text if nothing was thrown. A missing file
// gives an empty text too, since ReadText does not treat it as an error.
std::string ReadError(const fs::path& file, size_t maxBytes = JsonFile::kStoredMaxBytes) {
    try {
        (void)JsonFile::ReadText(file, maxBytes);
    } catch (const JsonFile::Error& e) {
        return e.what();
    }
    return "";
}

TEST(JsonFileTest, ReadsAWholeFileAndTellsAMissingOneApart) {
    testing::TempFolder folder;
    // The length is given because the text holds a zero byte, which would otherwise end it early.
    // Neither that byte nor the invalid UTF-8 matters to ReadText, which does not parse.
    const std::string bytes("{\"a\":\0\xff}", 8);
    WriteAll(folder.Path() / "f.json", bytes);
    EXPECT_EQ(JsonFile::ReadText(folder.Path() / "f.json"), bytes);
    EXPECT_EQ(JsonFile::ReadText(folder.Path() / "none.json"), std::nullopt);
}

// Every one of these used to reach a stream that threw, blocked or read forever.
TEST(JsonFileTest, WhatIsNoRegularFileOrTooLargeIsAnErrorThatSaysWhat) {
    testing::TempFolder folder;
    const fs::path dir = folder.Path() / "dir.json";
    fs::create_directory(dir);
    const fs::path zero = folder.Path() / "zero.json";
    // The link leads to a device that never ends, so a size limit checked only after reading
    // everything would never be reached.
    fs::create_symlink("/dev/zero", zero);
    const fs::path fifo = folder.Path() / "fifo.json";
    // Nothing writes to this pipe, so a plain blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path loop = folder.Path() / "loop.json";
    // A link to itself cannot be resolved, so it fails on opening and not on its file type.
    fs::create_symlink(loop, loop);
    const fs::path big = folder.Path() / "big.json";
    WriteAll(big, std::string(101, ' '));

    EXPECT_NE(ReadError(dir).find("is a directory"), std::string::npos);
    EXPECT_NE(ReadError(zero).find("not a regular file"), std::string::npos);
    EXPECT_NE(ReadError(fifo).find("not a regular file"), std::string::npos);
    EXPECT_NE(ReadError(loop).find("cannot open"), std::string::npos);
    EXPECT_NE(ReadError(big, 100).find("more than the 100"), std::string::npos);
    // A terminal is refused unopened, so it never becomes the game's controlling terminal.
    EXPECT_NE(ReadError("/dev/tty").find("not a regular"), std::string::npos);
    // The limit is inclusive: 101 bytes pass with 101 and fail with 100.
    EXPECT_EQ(ReadError(big, 101), "");
}

TEST(JsonFileTest, NestingIsLimitedOutsideTextsOnly) {
    const std::string ok = std::string(64, '[') + std::string(64, ']');
    // The brackets are never closed: the depth alone is enough for an error, before any real
    // parsing.
    const std::string deep = std::string(65, '{');
    EXPECT_EQ(JsonFile::LimitError(ok, 1000), std::nullopt);
    EXPECT_NE(JsonFile::LimitError(deep, 1000), std::nullopt);
    // One more pair around the 64 makes 65 levels.
    EXPECT_NE(JsonFile::LimitError("[" + ok + "]", 1000)->find("deeper than 64"),
              std::string::npos);
    // Brackets in a text, behind an escaped quote too, do not nest.
    const std::string text = "[\"\\\"" + std::string(100, '[') + "\"]";
    EXPECT_EQ(JsonFile::LimitError(text, 1000), std::nullopt);
    EXPECT_NO_THROW(JsonFile::Parse(text));
    EXPECT_THROW(JsonFile::Parse("[" + ok + "]"), JsonFile::Error);
    // Three bytes against a limit of two: Parse checks the size as well as the depth.
    EXPECT_THROW(JsonFile::Parse("[1]", 2), JsonFile::Error);
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The copies kept aside, newest first; "(folder)" for a folder, "-" for a gap.
std::vector<std::string> Copies(const fs::path& file) {
    std::vector<std::string> copies;
    // Looks one place past the number of copies allowed, so a copy too many would show up in the
    // result.
    for (int age = 0; age < JsonFile::kAsideCopies + 1; ++age) {
        const fs::path aside = JsonFile::AsidePathFor(file, age);
        if (fs::is_directory(aside))
            copies.push_back("(folder)");
        else if (fs::exists(aside))
            copies.push_back(Contents(aside));
        else
            copies.push_back("-");
    }
    while (!copies.empty() && copies.back() == "-") copies.pop_back();
    return copies;
}

TEST(JsonFileTest, KeepAsideKeepsTheLastFiveDistinctCopiesNewestFirst) {
    testing::TempFolder folder;
    const fs::path file = folder.Path() / "save.dat";
    EXPECT_EQ(JsonFile::AsidePathFor(file).filename(), "save.dat.corrupt");
    EXPECT_EQ(JsonFile::AsidePathFor(file, 4).filename(), "save.dat.corrupt.4");
    using Copies_ = std::vector<std::string>;
    // The steps run in order on one file, each starting from the copies the previous one left.
    struct Step {
        const char* contents;  // nullptr: a folder in the file's place
        Copies_ after;
    };
    // In the step with "e", five copies are already there and "b", the oldest, is dropped. In the
    // last step "c" is among them, so it moves from third place to the front and "a" survives.
    const Step steps[] = {
        {"a", {"a"}},
        {"b", {"b", "a"}},
        // The same bytes again: the older copy moves to the front, none is lost.
        {"a", {"a", "b"}},
        {nullptr, {"(folder)", "a", "b"}},
        {"c", {"c", "(folder)", "a", "b"}},
        {"d", {"d", "c", "(folder)", "a", "b"}},
        // Full: the oldest goes.
        {"e", {"e", "d", "c", "(folder)", "a"}},
        {"c", {"c", "e", "d", "(folder)", "a"}},
    };
    for (const Step& step : steps) {
        if (step.contents) {
            WriteAll(file, step.contents);
        } else {
            // The folder is not empty, so it has to be moved whole with what is inside.
            fs::create_directories(file / "inside");
        }
        // An empty text means success; otherwise the text says what went wrong, as for the missing
        // file at the end.
        EXPECT_EQ(JsonFile::KeepAside(file), "");
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(Copies(file), step.after) << (step.contents ? step.contents : "(folder)");
    }
    EXPECT_NE(JsonFile::KeepAside(folder.Path() / "missing"), "");
}

TEST(JsonFileTest, KeepAsideFillsAGapBeforeDroppingACopy) {
    testing::TempFolder folder;
    const fs::path file = folder.Path() / "prefs.json";
    // Places 0 and 2 are taken and 1 is free. "x" goes to 0 and pushes "new" to 1, where the
    // shifting stops, so "old" keeps its place.
    WriteAll(JsonFile::AsidePathFor(file, 0), "new");
    WriteAll(JsonFile::AsidePathFor(file, 2), "old");
    WriteAll(file, "x");
    EXPECT_EQ(JsonFile::KeepAside(file), "");
    EXPECT_EQ(Copies(file), (std::vector<std::string>{"x", "new", "old"}));
}

TEST(JsonNumbersTest, OnlyNumbersTheTypeHoldsExactly) {
    using nlohmann::json;
    struct Case {
        const char* text;
        std::optional<int> asInt;
    };
    // The large values catch silent conversion: 4294967296 cut to 32 bits would read as 0, and
    // 18446744073709551615 as -1. A whole number written as 3.0 is accepted, 3.5 is not.
    const Case cases[] = {
        {"7", 7},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"4294967296", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"3.0", 3},
        {"3.5", std::nullopt},
        {"1e300", std::nullopt},
        {"-1e300", std::nullopt},
        {"\"7\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonInteger<int>(json::parse(c.text)), c.asInt) << c.text;
    EXPECT_EQ(JsonInteger<uint32_t>(json::parse("4294967295")), 4294967295u);
    EXPECT_EQ(JsonInteger<uint32_t>(json::parse("-1")), std::nullopt);
    // This is 2^63, one more than the type holds. INT64_MAX converted to double rounds up to the
    // same value, so a simple "not greater than the maximum" check would accept it.
    EXPECT_EQ(JsonInteger<int64_t>(json::parse("9223372036854775808.0")), std::nullopt);
    // The lower end, -2^63, is an exact double and does fit.
    EXPECT_EQ(JsonInteger<int64_t>(json::parse("-9223372036854775808.0")), INT64_MIN);
}

}  // namespace
}  // namespace engine
