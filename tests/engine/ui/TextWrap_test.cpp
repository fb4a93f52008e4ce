#include "engine/ui/TextWrap.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/host/TestHost.h"

namespace {

// The test host measures every character of a bold 10-unit font as 6 units.
TEST(TextWrap, BreaksBetweenWordsAndInsideWordsTooLongForALine) {
    engine::TestHost host;
    struct Case {
        const char* text;
        float width;
        const char* wrapped;
    };
    const Case cases[] = {
        {"fits on one", 66, "fits on one"},
        {"two words", 30, "two\nwords"},
        {"a b c d e", 18, "a b\nc d\ne"},
        {"abcdefghij", 24, "abcd\nefgh\nij"},
        {"go abcdefgh now", 24, "go\nabcd\nefgh\nnow"},
        {"kept\nbreak", 600, "kept\nbreak"},
        {"spaces   between", 600, "spaces between"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 12, "\xc3\xa9\xc3\xa9\n\xc3\xa9"},  // whole code points
        {"x", 1, "x"},  // one character per line at least
        {"", 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::WrapText(c.text, 10, true, c.width), c.wrapped);
    }
}

}  // namespace
