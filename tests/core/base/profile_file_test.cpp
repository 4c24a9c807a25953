#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "core/base/profile_file.h"
#include "core/temp_dir.h"

using namespace domora;
using domora::testing::readTestFile;
using domora::testing::TempDir;
using domora::testing::writeTestFile;

namespace {

std::string repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

struct ReadCase {
    const char* name;
    std::string file;
    std::string section;
    std::optional<std::string> key; // none: the key list
    std::string fallback;
    std::string expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesValueKeyListOrDefault) {
    const ReadCase& c = GetParam();
    TempDir dir;
    writeTestFile(dir / "p.ini", c.file);
    const ProfileFile file(dir / "p.ini");
    const std::optional<std::string_view> key =
        c.key ? std::optional<std::string_view>(*c.key) : std::nullopt;
    EXPECT_EQ(file.readString(c.section, key, c.fallback), c.expected);
}

const std::string kSep(1, kProfileKeySeparator);

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"Value", "[FILES]\n1=Haus\n", "FILES", "1", "d", "Haus"},
        ReadCase{"NamesIgnoreCase", "[Files]\nMagicNumber=1234\n", "fILES", "MAGICNUMBER", "d",
                 "1234"},
        ReadCase{"MissingKey", "[S]\na=1\n", "S", "b", "dflt", "dflt"},
        ReadCase{"MissingSection", "[S]\na=1\n", "T", "a", "dflt", "dflt"},
        ReadCase{"EmptyValueIsNotDefault", "[S]\na=\n", "S", "a", "dflt", ""},
        ReadCase{"BlanksAroundKeyAndValue", "[S]\n\t k  =  v w \t\n", "S", "k", "d", "v w"},
        ReadCase{"QuotesRemoved", "[S]\nk=\" v \"\n", "S", "k", "d", " v "},
        ReadCase{"UnpairedQuoteKept", "[S]\nk=\"v\n", "S", "k", "d", "\"v"},
        ReadCase{"CrLfLines", "[S]\r\nk=v\r\n", "S", "k", "d", "v"},
        ReadCase{"SeveralCarriageReturns", "[S]\r\r\nk=v\r\r\n", "S", "k", "d", "v"},
        ReadCase{"FirstDuplicateKeyWins", "[S]\nk=1\nK=2\n", "S", "k", "d", "1"},
        ReadCase{"FirstDuplicateSectionWins", "[S]\nk=1\n[s]\nk=2\n", "S", "k", "d", "1"},
        ReadCase{"LinesBeforeFirstSectionBelongToNone", "k=v\n[S]\n", "S", "k", "d", "d"},
        ReadCase{"TextAfterHeader", "[S] ; note\nk=v\n", "S", "k", "d", "v"},
        ReadCase{"ValueCutTo255", "[S]\nk=" + repeat("a", 300) + "\n", "S", "k", "d",
                 repeat("a", 255)},
        ReadCase{"CutCountsCharacters", "[S]\nk=" + repeat("ä", 300) + "\n", "S", "k", "d",
                 repeat("ä", 255)},
        ReadCase{"DefaultCutTo255", "", "S", "k", repeat("b", 256), repeat("b", 255)},
        ReadCase{"KeyListInFileOrder", "[FILES]\n1=A\n2=B\n4=C\n", "FILES", std::nullopt, "x",
                 "1" + kSep + "2" + kSep + "4" + kSep},
        ReadCase{"KeyListSkipsCommentsAndBareLines", "[S]\n;c=1\nbare\n\nk=1\n=2\n", "S",
                 std::nullopt, "x", "k" + kSep},
        ReadCase{"KeyListOfEmptySection", "[S]\n[T]\nk=1\n", "S", std::nullopt, "x", ""},
        ReadCase{"KeyListOfMissingSection", "[T]\nk=1\n", "S", std::nullopt, "x", "x"},
        ReadCase{"KeyListCutTo255", "[S]\n" + repeat("abcd=1\n", 60), "S", std::nullopt, "x",
                 repeat("abcd" + kSep, 51)},
        ReadCase{"MissingFile", "", "S", "k", "d", "d"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntCase {
    const char* name;
    const char* text;
    int expected;
};

class ProfileInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ProfileInt, ReadsLeadingNumberOrDefault) {
    EXPECT_EQ(readProfileInt(GetParam().text, -77), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileInt,
                         ::testing::Values(IntCase{"Plain", "1234", 1234},
                                           IntCase{"BlanksAndTail", "  12abc", 12},
                                           IntCase{"Minus", "-3", -3}, IntCase{"Plus", "+7", 7},
                                           IntCase{"Letter", "x", -77}, IntCase{"Empty", "", -77},
                                           IntCase{"SignOnly", "-", -77},
                                           IntCase{"BlankAfterSign", "- 3", -77},
                                           IntCase{"HexIsItsLeadingZero", "0x1F", 0},
                                           IntCase{"HeldAtMax", "99999999999999999999", INT_MAX},
                                           IntCase{"HeldAtMin", "-99999999999999999999", INT_MIN},
                                           IntCase{"MinItself", "-2147483648", INT_MIN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileFile, ReadIntOfMissingKeyIsDefault) {
    TempDir dir;
    writeTestFile(dir / "p.ini", "[inifile]\nmagicnumber=1234\nversion=abc\n");
    const ProfileFile file(dir / "p.ini");
    EXPECT_EQ(file.readInt("INIFILE", "magicnumber", 4321), 1234);
    EXPECT_EQ(file.readInt("inifile", "version", 0), 0);
    EXPECT_EQ(file.readInt("inifile", "missing", 4321), 4321);
}

// ---------------------------------------------------------------------------------------------

enum class Op { Write, DeleteKey, DeleteSection };

struct WriteCase {
    const char* name;
    std::string before;
    Op op;
    std::string section, key, value;
    bool ok;
    std::string after;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOnlyWhatItShould) {
    const WriteCase& c = GetParam();
    TempDir dir;
    writeTestFile(dir / "p.ini", c.before);
    ProfileFile file(dir / "p.ini");
    bool ok = false;
    switch (c.op) {
    case Op::Write:
        ok = file.writeString(c.section, c.key, c.value);
        break;
    case Op::DeleteKey:
        ok = file.deleteKey(c.section, c.key);
        break;
    case Op::DeleteSection:
        ok = file.deleteSection(c.section);
        break;
    }
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(readTestFile(dir / "p.ini"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    ::testing::Values(
        WriteCase{"IntoEmptyFile", "", Op::Write, "inifile", "magicnumber", "1234", true,
                  "[inifile]\nmagicnumber=1234\n"},
        WriteCase{"NewKeyAfterLastKeyBeforeBlankLine", "[A]\nx=1\n\n[B]\ny=2\n", Op::Write, "a",
                  "z", "3", true, "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
        WriteCase{"ReplaceKeepsPlaceAndSpelling", "[s]\nKey=1\nb=2\n", Op::Write, "S", "KEY", "9",
                  true, "[s]\nKey=9\nb=2\n"},
        WriteCase{"NewSectionAtEndAfterBlankLine", "[A]\nx=1\n", Op::Write, "B", "y", "2", true,
                  "[A]\nx=1\n\n[B]\ny=2\n"},
        WriteCase{"CommentsAndForeignLinesKept", "; top\n[S]\n; note\nk=1\nbare\n", Op::Write, "S",
                  "j", "2", true, "; top\n[S]\n; note\nk=1\nbare\nj=2\n"},
        WriteCase{"OuterBlanksQuoted", "", Op::Write, "S", "k", " v ", true, "[S]\nk=\" v \"\n"},
        WriteCase{"CrLfBecomesLf", "[S]\r\nk=1\r\n", Op::Write, "S", "k", "2", true, "[S]\nk=2\n"},
        WriteCase{"KeyWithEqualsRefused", "[S]\n", Op::Write, "S", "a=b", "1", false, "[S]\n"},
        WriteCase{"KeyAsCommentRefused", "[S]\n", Op::Write, "S", ";a", "1", false, "[S]\n"},
        WriteCase{"LineBreakInValueRefused", "[S]\n", Op::Write, "S", "k", "1\n[X]", false,
                  "[S]\n"},
        WriteCase{"BracketInSectionRefused", "[S]\n", Op::Write, "S]x", "k", "1", false, "[S]\n"},
        WriteCase{"EmptyKeyRefused", "[S]\n", Op::Write, "S", "", "1", false, "[S]\n"},
        WriteCase{"DeleteKeyAndItsDuplicates", "[S]\na=1\nb=2\nA=3\n[T]\na=4\n", Op::DeleteKey, "s",
                  "a", "", true, "[S]\nb=2\n[T]\na=4\n"},
        WriteCase{"DeleteMissingKeyLeavesFile", "[S]\r\nb=2\r\n", Op::DeleteKey, "S", "a", "", true,
                  "[S]\r\nb=2\r\n"},
        WriteCase{"DeleteSectionAndDuplicates", "[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n", Op::DeleteSection,
                  "A", "", "", true, "[B]\ny=2\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoundTripCase {
    const char* name;
    std::string value;
};

class ProfileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ProfileRoundTrip, ValueReadsBackAsWritten) {
    TempDir dir;
    ProfileFile file(dir / "p.ini");
    ASSERT_TRUE(file.writeString("FILES", "1", GetParam().value));
    ASSERT_TRUE(file.writeString("FILES", "2", "next"));
    EXPECT_EQ(file.readString("FILES", "1", "§^"), GetParam().value);
    EXPECT_EQ(file.readString("FILES", "2", "§^"), "next");
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProfileRoundTrip,
    ::testing::Values(RoundTripCase{"Empty", ""}, RoundTripCase{"LeadingBlank", " Haus"},
                      RoundTripCase{"TrailingBlank", "Haus "}, RoundTripCase{"Tab", "\t"},
                      RoundTripCase{"InQuotes", "\"Haus\""}, RoundTripCase{"LoneQuote", "\""},
                      RoundTripCase{"Apostrophe", "'"}, RoundTripCase{"EqualsSign", "a=b"},
                      RoundTripCase{"Semicolon", ";c"}, RoundTripCase{"Brackets", "[x]"},
                      RoundTripCase{"Umlauts", "Bäume € ÄÖÜß"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileFile, MissingFileIsNotCreatedByDelete) {
    TempDir dir;
    ProfileFile file(dir / "p.ini");
    EXPECT_TRUE(file.deleteKey("S", "k"));
    EXPECT_TRUE(file.deleteSection("S"));
    EXPECT_FALSE(std::filesystem::exists(dir / "p.ini"));
}

TEST(ProfileFile, TooLargeFileGivesDefaultsAndIsNotRewritten) {
    TempDir dir;
    const std::string big = "[S]\nk=v\n" + std::string(kProfileFileMaxBytes, ';');
    writeTestFile(dir / "p.ini", big);
    ProfileFile file(dir / "p.ini");
    EXPECT_EQ(file.readString("S", "k", "d"), "d");
    EXPECT_FALSE(file.writeString("S", "k", "w"));
    EXPECT_FALSE(file.deleteKey("S", "k"));
    EXPECT_EQ(std::filesystem::file_size(dir / "p.ini"), big.size());
}

TEST(ProfileFile, DirectoryIsNotAProfile) {
    TempDir dir;
    std::filesystem::create_directory(dir / "p.ini");
    ProfileFile file(dir / "p.ini");
    EXPECT_EQ(file.readString("S", "k", "d"), "d");
    EXPECT_FALSE(file.writeString("S", "k", "w"));
}

TEST(ProfileText, AnyBytesParseAndLinesSurvive) {
    constexpr char raw[] = "\0[\xFF]\n=\n[\n]]=[\n\x01=\x02\n;\n\xC3";
    const std::string bytes(raw, sizeof raw - 1);
    const ProfileText t = ProfileText::parse(bytes);
    EXPECT_EQ(t.serialize(), bytes + "\n");
    EXPECT_EQ(ProfileText::parse(t.serialize()).serialize(), t.serialize());
}

} // namespace
