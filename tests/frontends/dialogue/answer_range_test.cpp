// Answers at the edges of the number range, found by fuzzing the answer parser.
#include <gtest/gtest.h>

#include <string>

#include "frontends/dialogue/answers.h"

namespace {

using korva::ParsedAnswer;

// A real answer too small for a double is a number near zero, truncated to
// 0 like any other value below 1; only a value beyond the 32-bit range is
// refused.
TEST(AnswerRange, RealAnswersBeyondTheDoubleRange) {
    struct Case {
        const char* line;
        ParsedAnswer::Kind kind;
        std::int32_t value;
    };
    const Case cases[] = {
        {"1e-533", ParsedAnswer::Kind::Value, 0},
        {"-1.0E-400", ParsedAnswer::Kind::Value, 0},
        {"4.9e-324", ParsedAnswer::Kind::Value, 0},
        {"2.5D-310 more", ParsedAnswer::Kind::Value, 0},
        {"1e400", ParsedAnswer::Kind::SyntaxError, 0},
        {"-1Q999", ParsedAnswer::Kind::SyntaxError, 0},
    };
    for (const Case& c : cases) {
        const ParsedAnswer answer = korva::parse_answer(c.line);
        EXPECT_EQ(answer.kind, c.kind) << c.line;
        EXPECT_EQ(answer.value, c.value) << c.line;
    }
}

}  // namespace
