// Field extraction from the promotion feeds: values in document order and verbatim, opening
// tags with attributes or of longer names, and documents cut short anywhere.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/promotion/Promotion.h"

namespace {

using Values = std::vector<std::string>;

// Checks game::Promotion::getData in two ways. Table rows pair a document and a field with the
// exact values expected, and each row runs as its own test. Random documents have no expected
// list, so there each returned value is looked up in the document it came from.
struct ExtractCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* name;
    std::string content;
    std::string field;
    // An empty list means nothing was extracted; a list holding "" means an element with nothing
    // inside it.
    Values expected;
};

class PromotionGetData : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(PromotionGetData, ExtractsEveryValueOfTheField) {
    EXPECT_EQ(game::Promotion::getData(GetParam().content, GetParam().field), GetParam().expected);
}

// A value runs from the opening tag's '>' to the next "</" plus field, and the search resumes at
// that closing tag. With an empty field, "<a>1</a><b>2</b>" gives "1", then the '<' of "</a>"
// counts as an opening, so the next value is "<b>2".
INSTANTIATE_TEST_SUITE_P(
    Table, PromotionGetData,
    ::testing::Values(
        ExtractCase{"documentOrder", "<g><name>A</name><link>x</link></g><g><name>B</name></g><name>C</name>", "name",
                    {"A", "B", "C"}},
        ExtractCase{"ignoresStructure", "<a><b><name>deep</name></b></a><name>top</name>", "name", {"deep", "top"}},
        ExtractCase{"verbatim", "<name>  two  words \n next line\t</name>", "name", {"  two  words \n next line\t"}},
        ExtractCase{"noEntityDecoding", "<name>Cats &amp; Dogs &lt;3</name>", "name", {"Cats &amp; Dogs &lt;3"}},
        ExtractCase{"attributes", "<link rel=\"store\" id='1'>market://details?id=a</link>", "link",
                    {"market://details?id=a"}},
        ExtractCase{"longerFieldAlsoMatches", "<names>all</names><name>one</name>", "name", {"all", "one"}},
        ExtractCase{"emptyValue", "<name></name><name>x</name>", "name", {"", "x"}},
        ExtractCase{"absentField", "<title>x</title>", "name", {}},
        ExtractCase{"emptyDocument", "", "name", {}},
        ExtractCase{"missingClosingTagStops", "<name>A</name><name>B", "name", {"A"}},
        ExtractCase{"missingGreaterThanStops", "<name>A</name><name", "name", {"A"}},
        ExtractCase{"missingGreaterThanAtTheStart", "<name", "name", {}},
        ExtractCase{"cutInsideAttributes", "<name>A</name><name lang=\"en", "name", {"A"}},
        ExtractCase{"closingTagFoundFromTheValue", "<name>A</namex>B</name>", "name", {"A"}},
        ExtractCase{"nestedSameField", "<name><name>in</name></name>", "name", {"<name>in"}},
        ExtractCase{"emptyFieldName", "<a>1</a><b>2</b>", "", {"1", "<b>2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Random documents made of the characters that matter: extraction ends, and every value is
// a piece of the document that follows some '>'.
TEST(PromotionGetDataFuzz, EndsOnAnyDocumentAndReturnsPiecesOfIt) {
    // The fixed seed makes a failing document come up again on the next run.
    std::mt19937 random(20240601);
    const std::string alphabet = "<>/name x\n";
    for (int round = 0; round < 3000; ++round) {
        std::string doc(random() % 60, ' ');
        for (char& c : doc) c = alphabet[random() % alphabet.size()];
        // "<name" turns up at a given spot once in 100000 tries, so the shorter fields give most
        // of the matches.
        for (const std::string field : {"name", "n", ""}) {
            for (const std::string& value : game::Promotion::getData(doc, field)) {
                ASSERT_THAT(doc, ::testing::HasSubstr(">" + value + "</" + field)) << doc;
            }
        }
    }
}

}  // namespace
