// Our JSON event reader must read exactly what nlohmann reads: the same values for valid
// text, a refusal for invalid text. Checked on a table and on mutations of a real scene file.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scenefile/JsonEventReader.h"

using nlohmann::json;

namespace {

// nlohmann's own tree builder behind the SAX interface our reader calls.
class TreeBuilder : public nlohmann::json_sax<json> {
public:
    // The tree is built straight into `out`, which therefore has to outlive the builder. The false
    // keeps nlohmann from throwing on errors.
    explicit TreeBuilder(json& out) : dom_(out, false) {}
    bool null() override { return dom_.null(); }
    bool boolean(bool v) override { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s); }
    bool string(string_t& v) override { return dom_.string(v); }
    bool binary(binary_t& v) override { return dom_.binary(v); }
    bool start_object(std::size_t n) override { return dom_.start_object(n); }
    bool key(string_t& k) override { return dom_.key(k); }
    bool end_object() override { return dom_.end_object(); }
    bool start_array(std::size_t n) override { return dom_.start_array(n); }
    bool end_array() override { return dom_.end_array(); }
    // Only stops the reading. The tree is not marked as bad here; readOurs does that from the
    // reader's result.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    nlohmann::detail::json_sax_dom_parser<json> dom_;
};

// The tree our reader's events describe; discarded when the reader refuses the text.
json readOurs(const std::string& text, std::string* error = nullptr) {
    json result;
    TreeBuilder builder(result);
    // The reader always gets a string to write to, so callers who don't want the message may pass
    // null.
    std::string e;
    if (!engine::JsonEventReader::read(text, builder, e)) {
        if (error) *error = e;
        // Events that came before the error have already built part of a tree. For "[1,2" that
        // would be an array with two numbers, so the result is replaced instead of returned.
        return json(json::value_t::discarded);
    }
    return result;
}

// No callback and no exceptions: invalid text comes back as a discarded value, the same sign
// readOurs gives.
json readTheirs(const std::string& text) { return json::parse(text, nullptr, false); }

void expectSame(const std::string& text) {
    const json ours = readOurs(text);
    const json theirs = readTheirs(text);
    // Both must accept the text or both refuse it. A failed ASSERT leaves only this function, so a
    // caller that loops has to check for it.
    ASSERT_EQ(ours.is_discarded(), theirs.is_discarded()) << "text: " << text;
    if (!ours.is_discarded()) {
        EXPECT_EQ(ours, theirs) << "text: " << text;
    }
}

}  // namespace

TEST(SceneFileJson, AgreesWithNlohmannOnATable) {
    // The two headings sort the texts by JSON's grammar, but nlohmann's answer is what counts:
    // 1e400 is well formed, yet too large for a double, and nlohmann refuses it. The long integers
    // sit at the limits of 64 bits and one past them, where nlohmann turns to floating point.
    // Among the invalid strings are lone surrogates and broken UTF-8: overlong, cut short or
    // beyond the last code point.
    const char* texts[] = {
        // valid
        "{}", "[]", " \t\r\n[ 1 , 2 ]\n", "0", "-0", "12345", "-9223372036854775808",
        "18446744073709551615", "18446744073709551616", "-9223372036854775809", "1.5e-3", "0.1",
        "1E+2", "-2.5E-2", "1e400", "-1e400", "1e-400", "true", "false", "null", "\"\"",
        R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u00e9\u4e2d\ud83d\ude00\u0000")", "\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"",
        "\xEF\xBB\xBF{\"bom\":1}", R"({"a":{"b":[1,{"c":null}],"d":"e"},"a2":[[[]]]})", R"({"dup":1,"dup":2})",
        // invalid
        "", " ", "{", "}", "[1,]", R"({"a":1,})", "01", "1.", ".5", "-", "1e", "1e+", "+1", "tru",
        "nul", "NaN", "Infinity", R"("\x")", R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")",
        R"("\u12G4")", "\"a\nb\"", "\"\xFF\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
        "\"\xE2\x82\"", "{} x", "[1 2]", R"({"a" 1})", "{1:2}", R"({"a":})", "[", "\"open", "[1]]",
        "{\"a\":1}{", "//comment\n1", "[1,\n2,\n3",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        expectSame(t);
    }
}

TEST(SceneFileJson, ErrorsTellWhereTheyAre) {
    std::string error;
    EXPECT_TRUE(readOurs("[1, 2,, 3]", &error).is_discarded());
    // Counted from 0, the second comma stands at byte 6; it is the first character that cannot
    // follow what came before.
    EXPECT_NE(error.find("byte 6"), std::string::npos) << error;
}

TEST(SceneFileJson, AgreesWithNlohmannOnMutationsOfASceneFile) {
    std::ifstream in(std::string(FAWNCARE_TEST_FIXTURES) + "/scenes/timeline.csb");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string original = ss.str();
    // Without the fixture the text would be empty, and the rounds would only try a few stray
    // characters.
    ASSERT_FALSE(original.empty());
    // JSON's punctuation, digits and the letters of its literals, so that many edits come close to
    // valid text. The last three bytes test the UTF-8 checks: the two halves of one character,
    // which may land apart, and 0xFF, which no UTF-8 text contains.
    const std::string alphabet = "{}[]\",:0123456789-+.eE \\u\ntrfalsn\xC3\xA9\xFF";
    // A fixed seed makes each run try the same texts, so a failure can be repeated.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // May be one past the last byte, which lets an insertion append. Replacing and erasing
            // skip that place. The + 1 also keeps the divisor above 0 if the text is empty.
            const std::size_t at = rng() % (text.size() + 1);
            const char c = alphabet[rng() % alphabet.size()];
            switch (rng() % 3) {
                case 0: if (at < text.size()) text[at] = c; break;
                case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                default: if (at < text.size()) text.erase(at, 1); break;
            }
        }
        expectSame(text);
        // Stops at the first text on which only one reader gave up, rather than reporting it again
        // for up to 3000 rounds.
        if (HasFatalFailure()) return;
    }
}
